// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/survival/SurvivalTileMap.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tilemap/Tilemap.h"
#include "game/grid/GameMap.h"
#include "game/grid/PrefabTile.h"
#include "game/modes/survival/SurvivalBrick.h"
#include "game/modes/survival/SurvivalController.h"
#include "game/modes/survival/SurvivalStatistic.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"
#include "game/player/Player.h"
#include "game/streams/GameEventStream.h"
#include "game/world/BoostScript.h"

namespace game {

namespace {

// Builds the arena from its own tile map and then keeps it supplied during play. update waits for
// controllerStarted, and build then finds the maps, links the panel and lets createTileMap swap
// marker and enemy tiles for live objects. After that, deaths arrive through createEnemies, which
// is static and works from the scene's Game, while score thresholds arrive through CreateBrick,
// which works on this arena's members.
const engine::Vec2 kHalfCell{0.5f, 0.5f};
constexpr const char* kHeroMarker = "noRespBlock";
constexpr const char* kExplosionPassName = "Explosion Pass";
// Nearly the whole cell: anything overlapping the cell keeps a brick out, so a brick never
// appears around a hero or a creature that is crossing into the cell.
constexpr float kBrickProbe = 0.9f;

// Null for an empty cell as well as for a tile that is no PrefabTile, since the cast of a null
// pointer gives null.
engine::GameObject* objectTemplateOf(const std::shared_ptr<engine::Tile>& tile) {
  auto* prefab = dynamic_cast<PrefabTile*>(tile.get());
  return prefab ? prefab->objectTemplate() : nullptr;
}

// A missing floor is still passed on, whereas a missing wall map leaves the creature's walls as
// they were.
void giveLevel(engine::GameObject& creature, engine::Tilemap* walls, engine::Tilemap* ground) {
  for (auto* e : creature.getComponents<TileEnemy>()) {
    if (walls) e->setWalls(walls);
    e->setGround(ground);
  }
}

// Either the object's name or its boost kind is enough. An empty entry counts as no pass, so
// randBoost may draw it and the brick then hides nothing.
bool isExplosionPass(const engine::GameObject* powerUp) {
  if (!powerUp) return false;
  if (powerUp->name == kExplosionPassName) return true;
  const auto* boost = powerUp->getComponent<BoostScript>();
  return boost && boost->powerUpKind == PowerUpKind::ExplosionPass;
}

std::string nameOf(const engine::GameObject* o) { return o ? o->name : std::string(); }

}  // namespace

SurvivalTileMap::Game& SurvivalTileMap::game() { return engine::SceneManager::activeScene().service<Game>(); }

void SurvivalTileMap::start() { Session::get().saveSlot = std::string(SaveKeys::SURVIVAL); }

void SurvivalTileMap::update() {
  if (isBuilt || !game().controllerStarted) return;
  build();
  game().controllerStarted = false;
}

void SurvivalTileMap::build() {
  // Set before the checks below, so an arena without a tile map logs its error once and not on
  // every frame.
  isBuilt = true;
  engine::Tilemap* own = gameObject().getComponent<engine::Tilemap>();
  if (!own) {
    engine::log::error("SurvivalTileMap: '" + gameObject().name +
                       "' has no tile map; the arena is not built");
    return;
  }
  walls = own;
  engine::Tilemap* floor = nullptr;
  // A sibling is preferred because it belongs to the same arena. One that is tagged but has no
  // tile map does not end the search, and the whole scene is asked only when no sibling serves.
  if (engine::GameObject* parent = gameObject().parent())
    for (const auto& child : parent->children())
      if (child.get() != &gameObject() && child->tag == "Ground")
        if ((floor = child->getComponent<engine::Tilemap>())) break;
  if (!floor && scene())
    if (engine::GameObject* g = scene()->findWithTag("Ground")) floor = g->getComponent<engine::Tilemap>();
  if (!floor)
    engine::log::error("SurvivalTileMap: the arena has no floor tagged \"Ground\"; no brick will fit");
  ground = floor;
  if (scene()) statistic = scene()->findWithTag("Statistic");
  if (auto* panel = statistic ? statistic->getComponent<SurvivalStatistic>() : nullptr) panel->tileMap = this;
  // createEnemies has no arena object to ask, so these references are its only way to the maps.
  game().walls2 = own;
  game().ground2 = floor;

  // Must run before BuildMap, which would otherwise read the walls with the hero marker and enemy
  // tiles still in them.
  createTileMap();
  // The enemies' way finding reads the arena through the level grid.
  GameMap::BuildMap(*own);
  const engine::GameObject* arena = gameObject().parent();
  engine::Trace::event("survival_started", {{"arena", arena ? arena->name : gameObject().name}});
}

void SurvivalTileMap::createTileMap() {
  engine::Tilemap* map = walls.get();
  engine::Scene* s = scene();
  if (!map || !s) return;
  engine::GameObject* hero = player.get();
  if (!hero) engine::log::error("SurvivalTileMap: no hero template is set; the arena has no hero");
  const float rotation = hero ? hero->transform().rotation() : 0.0f;

  // The bounds are copied once, so removing tiles inside the loops cannot move their limits.
  const engine::CellBounds b = map->cellBounds();
  for (int z = b.zMin(); z < b.zMax(); ++z)
    for (int y = b.yMin(); y < b.yMax(); ++y)
      for (int x = b.xMin(); x < b.xMax(); ++x) {
        const engine::Vec3i cell{x, y, z};
        auto tile = map->getTile(cell);
        if (!tile) continue;
        const engine::Vec2 at = engine::Vec2{static_cast<float>(x), static_cast<float>(y)} + kHalfCell;
        if (tile->name == kHeroMarker) {
          if (hero) {
            engine::GameObject& created = s->instantiate(*hero, at, rotation);
            if (auto* p = created.getComponent<Player>()) {
              p->playerNumber = 1;
              p->walls = map;
            }
          }
          // Removed even when there is no hero template; a marker left behind would count as a
          // wall tile in isFreeForBrick.
          map->removeTile(cell);
          continue;
        }
        engine::GameObject* prefab = objectTemplateOf(tile);
        if (!prefab || prefab->tag != "Enemy") continue;
        engine::GameObject& created = s->instantiate(*prefab, at, rotation, &gameObject());
        giveLevel(created, map, ground.get());
        game().enemy = created;
        map->removeTile(cell);
      }
}

void SurvivalTileMap::createEnemies(engine::Vec2 pos) {
  Game& g = game();
  ++g.killedEnemies;
  // With 5 kills per kind, kill 5 raises hardestEnemy from 1 to 2 and sets j to 10. Kill 65 brings
  // it to 14, after which the first test stops further unlocking. The equality is enough because
  // kills rise by one per call.
  if (g.hardestEnemy <= kEnemyKinds - 1 && g.killedEnemies == g.j) {
    ++g.hardestEnemy;
    g.j = g.killedEnemies + kKillsPerKind;
    engine::Trace::event("enemy_kind_unlocked", {{"kinds", g.hardestEnemy}, {"kills", g.killedEnemies}});
  }
  engine::Scene& s = engine::SceneManager::activeScene();
  for (int n = 0; n < kReplacements; ++n) {
    // The unlock above comes first, so a kind that has just joined can already replace this death.
    // The upper bound is exclusive: with hardestEnemy at 2, the draw is 0 or 1.
    const int k = engine::Random::range(0, g.hardestEnemy);
    const std::string path = kEnemyFolder + std::to_string(k);
    engine::GameObject* kind = engine::Resources::load(path);
    if (!kind) {
      engine::log::warning("SurvivalTileMap: no enemy template \"" + path + "\"");
      continue;
    }
    engine::GameObject& created = s.instantiate(*kind, pos, 0.0f);
    giveLevel(created, g.walls2.get(), g.ground2.get());
    g.enemy = created;
  }
}

bool SurvivalTileMap::isFreeForBrick(engine::Vec3i cell) const {
  const engine::Tilemap* map = walls.get();
  const engine::Tilemap* floor = ground.get();
  if (!map || !floor || !scene()) return false;
  // The same cell index is used on both maps, so floor and walls must share one grid layout.
  if (!floor->hasTile(cell) || map->hasTile(cell)) return false;
  const engine::Vec2 centre = map->cellToWorld(cell) + kHalfCell;
  auto& world = engine::PhysicsWorld::of(*scene());
  // The 0.9 box leaves 0.05 free on each side, so neighbours that merely touch the cell do not
  // block it. Bricks are objects and not wall tiles, so only this test can keep a second one out,
  // provided whatToCollide covers their layer.
  return !world.boxCast(centre, {kBrickProbe, kBrickProbe}, transform().rotation(), {0.0f, 0.0f}, 0.1f,
                        whatToCollide);
}

void SurvivalTileMap::randBoost() {
  // Drawing again until the draw is allowed is a uniform draw among the allowed entries;
  // drawing among them directly cannot loop when none is allowed.
  const bool passAllowed = Session::get().points >= kExplosionPassScore;
  // Holds indices into powerUps, not positions of its own: if entry 2 of 5 is barred, the list is
  // 0, 1, 3, 4 and drawing its position 2 gives index 3.
  std::vector<std::int32_t> allowed;
  for (std::size_t i = 0; i < powerUps.size(); ++i)
    if (passAllowed || !isExplosionPass(powerUps[i].get())) allowed.push_back(static_cast<std::int32_t>(i));
  rand = allowed.empty()
             ? -1
             : allowed[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(allowed.size())))];
  // The fixed choice replaces the draw and skips the score check. With fewer than seven power-ups
  // the drawn index stands.
  if (!isFirstKill) {
    if (static_cast<std::size_t>(kFirstBrickPowerUp) < powerUps.size()) rand = kFirstBrickPowerUp;
    isFirstKill = true;
  }
}

bool SurvivalTileMap::CreateBrick() {
  engine::Tilemap* map = walls.get();
  engine::Scene* s = scene();
  engine::GameObject* prototype = brick.get();
  if (!map || !s || !prototype) return false;
  const engine::CellBounds b = map->cellBounds();
  if (b.xMax() <= b.xMin() || b.yMax() <= b.yMin()) return false;

  for (int attempt = 0; attempt < kBrickTriesPerFrame; ++attempt) {
    const engine::Vec3i cell{engine::Random::range(b.xMin(), b.xMax()),
                             engine::Random::range(b.yMin(), b.yMax()), 0};
    if (!isFreeForBrick(cell)) continue;

    // Called only once a cell is found, so a failed search does not use up the first brick's fixed
    // power-up.
    randBoost();
    engine::GameObject* hidden = rand >= 0 ? powerUps[static_cast<std::size_t>(rand)].get() : nullptr;
    const engine::GameObject* hero = player.get();
    const engine::Vec2 at = map->cellToWorld(cell) + kHalfCell;
    engine::GameObject& created = s->instantiate(*prototype, at, hero ? hero->transform().rotation() : 0.0f);
    if (auto* b2 = created.getComponent<SurvivalBrick>()) b2->powerUp = hidden;
    // Indices 0 to 3 stay for good; a later one is erased and those behind it move down. The first
    // brick's 6 goes this way, making the old 7 the new 6, which is why hidden is fetched before
    // this point.
    if (rand > powerUpsWithoutMultiplyRespawn)
      powerUps.erase(powerUps.begin() + static_cast<std::ptrdiff_t>(rand));

    // The grid is updated before the signal, so that listeners find the brick already marked.
    GameMap::UpdateMap(at, u'B');
    GameEventStream::setMapChangedStream();
    engine::Trace::event("brick_created", {{"x", at.x}, {"y", at.y}, {"powerUp", nameOf(hidden)}});
    return true;
  }
  return false;
}

}  // namespace game
