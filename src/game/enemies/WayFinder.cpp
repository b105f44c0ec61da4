// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/WayFinder.h"

#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "engine/tilemap/Tilemap.h"
#include "game/streams/Directions.h"
#include "game/streams/GameEventStream.h"

namespace game {

namespace {

// Answers two questions for a walking creature: which neighbouring cells it may enter, and which
// of them lies closest to a hero. The first is settled per creature by wall tiles and box casts.
// The second reads a field shared through the scene: a copy of the level grid is flooded from each
// live hero, wave by wave, with rising letters, and a creature steps to the neighbour with the
// lowest one. The hero list must be filled before flooding, and a rebuild starts from a new copy
// because a flood leaves lower letters from an earlier one in place.
constexpr char16_t kFirstDistance = u'a';
constexpr engine::Vec2 kCellTestBox{0.5f, 0.5f};
constexpr float kCellTestDistance = 0.1f;

}  // namespace

WayFinder::WayFinder(engine::GameObject& object, std::uint32_t mask, engine::Tilemap* wallsMap)
    : m_object(object), rgb(object.getComponent<engine::Body>()), walls(wallsMap), whatToCollide(mask) {
  Shared& tables = shared();
  // The first creature of a scene fills the hero list and later ones find it set, so the tag
  // search is not repeated for each.
  if (!tables.players) refreshPlayers();
}

engine::Vec2 WayFinder::CorrectedPosition() const {
  engine::GameObject* o = m_object.get();
  return o ? CorrectedPosition(o->transform().position()) : engine::Vec2{};
}

engine::Vec2 WayFinder::CorrectedPosition(engine::Vec2 pos) {
  // x = 3.2 gives 4 - 0.5 = 3.5, while a position exactly on a border belongs to the lower cell: x
  // = 3.0 gives 2.5.
  return {std::ceil(pos.x) - 0.5f, std::ceil(pos.y) - 0.5f};
}

engine::Vec2 WayFinder::GetPosOnDirection(engine::Vec2 pos, int direction) {
  switch (static_cast<Directions>(direction)) {
    case Directions::UP:
      return pos + engine::Vec2{0.0f, 1.0f};
    case Directions::RIGHT:
      return pos + engine::Vec2{1.0f, 0.0f};
    case Directions::DOWN:
      return pos + engine::Vec2{0.0f, -1.0f};
    case Directions::LEFT:
      return pos + engine::Vec2{-1.0f, 0.0f};
    default:
      return pos;
  }
}

bool WayFinder::IsCollisionOnPos(engine::Vec2 pos) {
  // A wall tile answers without the cast, which is most of a scan's cost (bosses scan every
  // frame they stand still); the world is still brought up to date as the cast would have
  // done, so the next step sees the bodies moved exactly when it did before.
  if (engine::Tilemap* map = walls.get(); map && map->hasTile(map->worldToCell(pos))) {
    // Cleared so that a caller does not take an earlier cast's collider for the cause of this
    // block.
    hit.reset();
    engine::Physics::world().syncTransforms();
    return true;
  }
  engine::GameObject* o = m_object.get();
  const float angle = o ? o->transform().rotation() : 0.0f;
  engine::Body* body = rgb.get();
  const engine::Vec2 velocity = body ? body->velocity() : engine::Vec2{};
  hit = engine::Physics::boxCast(pos, kCellTestBox, angle, velocity, kCellTestDistance, whatToCollide);
  return hit.has_value();
}

bool WayFinder::IsEmptySpace() {
  lastPos = CorrectedPosition();
  for (Directions d : {Directions::DOWN, Directions::LEFT, Directions::UP, Directions::RIGHT}) {
    const int i = static_cast<int>(d);
    // Entries are switched on but not off here, so without clearScan() between scans a direction
    // that has since been blocked still counts as free.
    if (!IsCollisionOnPos(GetPosOnDirection(lastPos, i)))
      possibleDirections[static_cast<std::size_t>(i)] = true;
  }
  return countFreeDirections() > 0;
}

void WayFinder::skipScan() {
  lastPos = CorrectedPosition();
  engine::Physics::world().syncTransforms();
}

int WayFinder::countFreeDirections() const {
  int n = 0;
  for (std::size_t i = 0; i < 4; ++i) n += possibleDirections[i] ? 1 : 0;
  return n;
}

// Counts n down over the free entries: with indexes 1 and 3 free, n = 1 passes index 1, becomes 0
// and returns 3, while n = 2 runs off the end.
int WayFinder::nthFreeDirection(int n) const {
  for (std::size_t i = 0; i < 4; ++i) {
    if (!possibleDirections[i]) continue;
    if (n == 0) return static_cast<int>(i);
    --n;
  }
  return static_cast<int>(Directions::NO_MOVEMENT);
}

int WayFinder::GetDirectionToPlayer() {
  Shared& tables = shared();
  // A field left over from another level's grid is no answer for this one.
  if (!tables.playersDistanceMap || tables.playersDistanceMap->lengthX() != GameMap::active().map.lengthX() ||
      tables.playersDistanceMap->lengthY() != GameMap::active().map.lengthY())
    FillTheMapWithDistancesToThePlayer();
  const int found = GetDirectionFromMap();
  // A kept field can still hold the trail to heroes that are gone, so its answer counts only while
  // one is alive.
  if (!anyLivePlayer()) return -1;
  return found;
}

int WayFinder::GetDirectionToPlayer2() {
  // Asked only when a walker's draw says "head for a hero", so one fresh field per such
  // draw costs little, and in scenes that announce no map changes (a battle) it is the
  // only way the field learns where the heroes went.
  refreshPlayers();
  FillTheMapWithDistancesToThePlayer();
  if (!anyLivePlayer()) return -1;
  return GetDirectionFromMap();
}

int WayFinder::GetDirectionFromMap() const {
  Shared& tables = shared();
  engine::GameObject* o = m_object.get();
  if (!tables.playersDistanceMap || !o) return -1;
  const GameMapGrid& field = *tables.playersDistanceMap;
  const engine::Vec3i cell = GameMap::WorldToMapPosition(o->transform().position());
  struct Step {
    int dx, dy;
    Directions direction;
  };
  static constexpr std::array<Step, 4> kOrder{{{1, 0, Directions::RIGHT},
                                               {-1, 0, Directions::LEFT},
                                               {0, 1, Directions::UP},
                                               {0, -1, Directions::DOWN}}};
  int best = -1;
  int bestValue = std::numeric_limits<int>::max();
  for (const Step& s : kOrder) {
    const int x = cell.x + s.dx;
    const int y = cell.y + s.dy;
    if (!field.contains(x, y)) continue;
    const char16_t c = field(x, y);
    // The signs GameMap's build writes are below 'a' and are passed over. 'P' is below 'a' too,
    // hence its own test, and once it is taken no letter can beat its value. Equal letters keep
    // the earlier direction: 'c' right, 'b' left and 'b' up gives LEFT.
    const bool distance = c >= kFirstDistance && static_cast<int>(c) < bestValue;
    if (distance || c == u'P') {
      best = static_cast<int>(s.direction);
      bestValue = static_cast<int>(c);
    }
  }
  return best;
}

void WayFinder::FillTheMapWithDistancesToThePlayer() {
  Shared& tables = shared();
  if (engine::SceneManager::activeScene().name() == "MenuGame") return;
  tables.playersDistanceMap = GameMap::getMapWithPlayers();
  if (!tables.playersDistanceMap) return;
  // The list may be unset or hold only heroes that are gone, and then no flood would start.
  if (!anyLivePlayer()) refreshPlayers();
  for (const engine::ObjectRef& hero : *tables.players) {
    engine::GameObject* h = hero.alive();
    if (!h) continue;
    FillTheMapWithDistancesToThePlayer(GameMap::WorldToMapPosition(h->transform().position()));
  }
}

void WayFinder::FillTheMapWithDistancesToThePlayer(engine::Vec3i start) {
  Shared& tables = shared();
  if (!tables.playersDistanceMap) return;
  GameMapGrid& field = *tables.playersDistanceMap;
  if (!field.contains(start.x, start.y)) return;
  tables.actualPositions.clear();
  tables.newPositions.clear();
  tables.actualPositions.push_back({start.x, start.y});
  char16_t c = kFirstDistance;
  static constexpr std::array<GridCell, 4> kNeighbours{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  // Each pass handles one whole wave, so a letter stands for a step count: free neighbours of the
  // start get 'a', theirs 'b'.
  while (!tables.actualPositions.empty()) {
    for (const GridCell& cell : tables.actualPositions) {
      for (const GridCell& d : kNeighbours) {
        const int x = cell.x + d.x;
        const int y = cell.y + d.y;
        // Levels are closed by walls, but a grid that is not must never be read outside.
        if (!field.contains(x, y)) continue;
        char16_t& here = field(x, y);
        // A larger letter left by another hero's flood gives way: 'd' becomes 'b' if this hero is
        // two steps off. Equal or smaller letters are not queued again, which is what ends the
        // loop, and 'P' cells are neither overwritten nor passed through.
        if (here == u'.' || (here >= kFirstDistance && here > c)) {
          here = c;
          tables.newPositions.push_back({x, y});
        }
      }
    }
    tables.actualPositions.swap(tables.newPositions);
    tables.newPositions.clear();
    // Stops before the increment would wrap the letter to 0, below the signs of walls.
    if (c == std::numeric_limits<char16_t>::max()) break;
    ++c;
  }
}

WayFinder::Shared& WayFinder::shared() { return engine::SceneManager::activeScene().service<Shared>(); }

engine::rx::Subscription WayFinder::followMapChanges() {
  return GameEventStream::getMapChangedStream().subscribe(
      [](const bool&) { FillTheMapWithDistancesToThePlayer(); });
}

void WayFinder::ResetSharedState() {
  Shared& tables = shared();
  tables.playersDistanceMap.reset();
  tables.players.reset();
  tables.actualPositions.clear();
  tables.newPositions.clear();
}

void WayFinder::refreshPlayers() {
  Shared& tables = shared();
  std::vector<engine::ObjectRef> found;
  for (engine::GameObject* h : engine::SceneManager::activeScene().findGameObjectsWithTag("Player"))
    found.emplace_back(h);
  tables.players = std::move(found);
}

bool WayFinder::anyLivePlayer() {
  Shared& tables = shared();
  if (!tables.players) return false;
  for (const engine::ObjectRef& hero : *tables.players)
    if (hero.alive()) return true;
  return false;
}

}  // namespace game
