// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/world/ActiveTileMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/tilemap/Tilemap.h"
#include "game/content/sound/AudioController.h"
#include "game/grid/EnemyIds.h"
#include "game/grid/GameMap.h"
#include "game/grid/PrefabTile.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/multiplayer/ReceivedBlock.h"
#include "game/persistence/Difficulty.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"
#include "game/player/Player.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/GameEventStream.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/ServerStateStream.h"
#include "game/world/ActiveTileMapParts.h"
#include "game/world/BoostScript.h"
#include "game/world/BossSegmentLink.h"
#include "game/world/Portal.h"

namespace game {

namespace active_tile_map {

// Turns the tiles drawn on a walls map into the objects of a playable level. start() subscribes
// the music, stores received player records and then chooses the local or the client build. The
// local build depends on its order: the tiles are mixed, the grid is built, scanCells() sorts the
// object tiles into cell lists, and the creating steps work through those lists, removing each
// tile they replace. Enemies wait for the first GAMEPLAY. A host announces enemies during the
// scan, blocks as they are created and the end mark last.
engine::GameObject* objectTemplateOf(const std::shared_ptr<engine::Tile>& tile) {
  auto* prefab = dynamic_cast<PrefabTile*>(tile.get());
  return prefab ? prefab->objectTemplate() : nullptr;
}

engine::GameObject* portalTileTemplate() {
  auto tile = engine::Resources::loadAsset<engine::Tile>(kPortalTile);
  return tile ? tile->objectTemplate() : nullptr;
}

// Prefers a sibling of the walls tagged "Ground" and passes over one that has no tile map. Only
// when no sibling fits does it ask the scene for a "Ground" object. The result is null when
// neither search finds a tile map, so callers must check it.
engine::Tilemap* floorBeside(engine::GameObject& walls, engine::Scene* scene) {
  engine::Tilemap* floor = nullptr;
  if (engine::GameObject* parent = walls.parent())
    for (const auto& child : parent->children())
      if (child.get() != &walls && child->tag == "Ground")
        if ((floor = child->getComponent<engine::Tilemap>())) break;
  if (!floor && scene)
    if (engine::GameObject* g0 = scene->findWithTag("Ground")) floor = g0->getComponent<engine::Tilemap>();
  return floor;
}

// Draws without repeats by a partial shuffle: a drawn index leaves the pool, so no block is chosen
// twice. Column 1 starts as 0, the portal's entry, until fillBoostKinds sets it. A negative block
// count is treated as none, and `amount` can't exceed the number of blocks.
void drawBoostBlocks(BoostRows& rows, std::int32_t numberOfBlocks, std::int32_t amount) {
  amount = std::clamp(amount, 0, std::max(numberOfBlocks, 0));
  std::vector<std::int32_t> pool(static_cast<std::size_t>(std::max(numberOfBlocks, 0)));
  for (std::int32_t i = 0; i < numberOfBlocks; ++i) pool[static_cast<std::size_t>(i)] = i;
  rows.assign(static_cast<std::size_t>(amount), {0, 0});
  for (std::int32_t i = 0; i < amount; ++i) {
    // The undrawn indices are pool[0..last]. With 5 blocks and a first r of 1, block 1 is taken
    // and pool[1] becomes 4, so the next draw picks among 0, 4, 2 and 3.
    const std::int32_t last = numberOfBlocks - i - 1;
    const std::int32_t r = engine::Random::range(0, last + 1);
    rows[static_cast<std::size_t>(i)][0] = pool[static_cast<std::size_t>(r)];
    pool[static_cast<std::size_t>(r)] = pool[static_cast<std::size_t>(last)];
  }
}

// Gives every template one row plus its further counts, in template order, until the rows run out.
// With 3 templates, counts {1, 3} and 5 rows, column 1 becomes 0, 1, 1, 1, 2. Entry 0 is served
// first, so it gets a row whenever there is one at all.
void fillBoostKinds(BoostRows& rows, std::size_t templates, const std::vector<std::int32_t>& counts) {
  const auto total = static_cast<std::int32_t>(rows.size());
  std::int32_t i = 0;
  for (std::size_t j = 0; j < templates && i < total; ++j) {
    rows[static_cast<std::size_t>(i++)][1] = static_cast<std::int32_t>(j);
    if (j >= counts.size()) continue;
    // Starts at 1 because the row above already covers the first copy; a count of 0 or below
    // therefore still yields one row.
    for (std::int32_t k = 1; k < counts[j] && i < total; ++k)
      rows[static_cast<std::size_t>(i++)][1] = static_cast<std::int32_t>(j);
  }
  // Rows no template reached (a table longer than its templates) hide nothing.
  rows.resize(static_cast<std::size_t>(i));
}

// Replaces one wall tile by its block object and returns that object, or null when the cell holds
// no PrefabTile. The announcement carries cell coordinates, not world ones.
engine::GameObject* createBlockFromTile(engine::Tilemap& walls, engine::Vec3i cell,
                                        engine::GameObject& parent, engine::GameObject* content) {
  auto tile = walls.getTile<PrefabTile>(cell);
  if (!tile) return nullptr;
  // StartUp runs on a clone, so the cell's data is not written into the tile the map holds.
  auto copy = std::static_pointer_cast<PrefabTile>(tile->clone());
  copy->StartUp(cell, walls, nullptr);
  engine::GameObject* created = copy->CreatePrefab(walls.cellToWorld(cell), &parent, content);
  walls.removeTile(cell);
  if (Session::mode() == GameModeState::SERVER_MULTIPLAYER)
    ActiveTileMap::SendBlockPosition(engine::Vec2{static_cast<float>(cell.x), static_cast<float>(cell.y)},
                                     content);
  return created;
}

// Works in two passes: first the chosen blocks with their content, then the cells that still have
// a tile, as empty blocks. The second pass relies on `createAt` removing the tile; if it did not,
// a chosen cell would get a second block.
void createBlocks(engine::Tilemap& walls, const BoostRows& rows, const std::vector<engine::Vec3i>& cells,
                  const std::vector<engine::ObjectRef>& templates,
                  const std::function<void(engine::Vec3i, engine::GameObject*)>& createAt) {
  for (const auto& row : rows) {
    const auto blockIndex = static_cast<std::size_t>(row[0]);
    const auto contentIndex = static_cast<std::size_t>(row[1]);
    if (blockIndex >= cells.size()) continue;
    // An index past the templates, or a reference that yields null, gives an empty block instead
    // of skipping the cell.
    createAt(cells[blockIndex], contentIndex < templates.size() ? templates[contentIndex].get() : nullptr);
  }
  for (const auto& cell : cells)
    if (walls.hasTile(cell)) createAt(cell, nullptr);
}

}  // namespace active_tile_map

using namespace active_tile_map;

namespace {

constexpr engine::Vec3i kBossPortalCell{4, 3, 0};
// levelBuild() copies these by index into `hardEnemies`, so a longer list needs that array
// enlarged as well.
constexpr std::array<const char*, 3> kHardEnemies{"Enemy/Bear", "Enemy/Dragon", "Enemy/Phantom"};

bool isServer() { return Session::mode() == GameModeState::SERVER_MULTIPLAYER; }
bool isClient() { return Session::mode() == GameModeState::CLIENT_MULTIPLAYER; }

// Does nothing unless this device is the host, so the build steps can call it in every mode.
void sendMap(engine::Vec2 position, std::int32_t code) {
  if (!isServer()) return;
  ServerStateStream::send(DetonautDTO(encodeBlockInfo(BlockInfo{position, code}), GameInfo::MAP));
}

// Null `walls` leaves the enemy's own walls as they are, whereas `ground` is set even when null.
void giveLevel(engine::GameObject& enemy, engine::Tilemap* walls, engine::Tilemap* ground) {
  for (auto* e : enemy.getComponents<TileEnemy>()) {
    if (walls) e->setWalls(walls);
    e->setGround(ground);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Start

void ActiveTileMap::start() {
  // Host and client both count two heroes.
  numberOfPlayers = Session::mode() == GameModeState::SINGLEPLAYER ? 1 : 2;
  EnemyIds::active().next = 0;

  *music = GameStateStream::getStream()
               .filter([](const GameState& s) { return s == GameState::GAMEPLAY; })
               .first()
               .subscribe([this](const GameState&) {
                 if (isBossLevel)
                   AudioController::PlayBossMusic();
                 else
                   AudioController::PlayCampaignMusic();
               });

  // Must come before the level is built, since the heroes load these records. Without a scene the
  // level name falls back to "Stage 1-1".
  storeReceivedPlayers(scene() ? scene()->name() : std::string("Stage 1-1"));

  if (Session::mode() != GameModeState::SINGLEPLAYER) {
    const DetonautDTO skin(formatInt(static_cast<std::int32_t>(Save::getShopSave().detonautSkin)),
                           GameInfo::SKIN);
    if (isServer())
      ServerStateStream::send(skin);
    else
      ClientStateStream::send(skin);
  }

  // The walls map is needed from here on. Without it the build stops, but the music subscription
  // and the stored records above remain in effect.
  engine::Tilemap* walls = gameObject().getComponent<engine::Tilemap>();
  if (!walls) {
    engine::log::error("ActiveTileMap: '" + gameObject().name + "' has no tile map; the level is not built");
    return;
  }
  tileMap = walls;
  engine::GameObject* parent = gameObject().parent();
  grid = parent;
  engine::Tilemap* floor = floorBeside(gameObject(), scene());
  ground = floor;
  // Without a floor nothing can be scattered; the start markers are still read from the walls.
  *mixTiles = std::make_shared<MixTiles>(parent, *walls, numberOfPlayers, floor ? *floor : *walls);

  if (isClient())
    CreateBlocksToClient();
  else
    levelBuild();

  if (isBossLevel) {
    *numberOfEnemiesStream = GameEventStream::getNumbersOfEnemyStream()
                                 .filter([](const std::int32_t& count) { return count == 0; })
                                 .subscribe([this](const std::int32_t&) {
                                   // A count of 0 is ignored until the stream reports that the
                                   // monsters have been respawned; otherwise a zero sent before
                                   // the enemies exist would open the exit at once.
                                   if (!GameEventStream::haveMonstersBeenRespawned()) return;
                                   if (engine::GameObject* p = portal.alive()) p->setActive(true);
                                 });
  }
}

void ActiveTileMap::storeReceivedPlayers(const std::string& levelInPlay) {
  // Taking the list also empties it, so a record is not stored again by the next level.
  for (const PlayerData& record : ClientStateStream::takeTempPlayerData()) {
    // The number comes from the peer and names the key: only the two heroes have one.
    if (record.playerNumber != 1 && record.playerNumber != 2) {
      engine::log::warning("ActiveTileMap: a received player record has number " +
                           std::to_string(record.playerNumber) + "; it is not stored");
      continue;
    }
    const std::string key = SaveKeys::playerKey(SaveKeys::TEMP, record.playerNumber);
    // The wire carries no level; a record without one reads as unusable and would be
    // replaced by the defaults, losing what the host sent. It is the level in play.
    PlayerData stored = record;
    if (stored.playedLevel.empty()) stored.playedLevel = levelInPlay;
    if (Save::setSave(key, stored)) engine::Trace::event("record_stored", {{"key", key}});
  }
}

// The handlers subscribed in this file capture `this`, so they must be cut off before the
// component goes away.
void ActiveTileMap::onDestroy() {
  music->dispose();
  state->dispose();
  numberOfEnemiesStream->dispose();
  blockStream->dispose();
  enemyStream->dispose();
}

void ActiveTileMap::DisposeEnemyStream() { enemyStream->dispose(); }

// ---------------------------------------------------------------------------------------
// Level build (single device and host)

void ActiveTileMap::levelBuild() {
  engine::Tilemap* walls = tileMap.get();
  MixTiles& mix = **mixTiles;
  // CreatePrefabs() reads the difficulty from this record later. The key is the single-player one
  // on a host too.
  data = Save::getSave(SaveKeys::playerKey(SaveKeys::SINGLE, 1));
  for (std::size_t i = 0; i < kHardEnemies.size(); ++i)
    hardEnemies[i] = engine::Resources::load(kHardEnemies[i]);
  sceneController = scene() ? scene()->find("Scene Controller") : nullptr;

  if (isBossLevel) {
    // The portal tile is set before the scan, so that scanCells() meets it like a drawn one and
    // records its cell for CreatePortal().
    if (auto tile = engine::Resources::loadAsset<engine::Tile>(kPortalTile))
      walls->setTile(kBossPortalCell, tile);
    else
      engine::log::error("ActiveTileMap: no tile \"Portal\" is registered; this boss level has no exit");
    mix.RemoveNoSpawnTiles();
  } else if (ground) {
    mix.MixThePrefabTiles();
  } else {
    engine::log::error("ActiveTileMap: the level has no object tagged \"Ground\"; its drawn layout is kept");
    mix.RemoveNoSpawnTiles();
  }

  // Comes after the mixing, which settles where the tiles lie, and before the creating steps,
  // which take tiles off the map.
  GameMap::BuildMap(*walls);
  scanCells();
  EnemyIds::active().next = 0;  // the enemies created later take the announced numbers

  const auto blocks = static_cast<std::int32_t>(blockPositions.size());
  // Table size first, then column 0, then column 1: each step uses what the one before it left.
  // With no blocks the table stays empty and nothing is hidden.
  amountOfBoosts = CountBoosts(spawnGameObjects.size(), numberOfGameObjects, blocks);
  LosTheListOfBoots(blocks, amountOfBoosts);
  FillTheBoostsTab();
  CreateDestructibleBlocks();
  // Ordinary levels hide their portal in a block through entry 0 of `spawnGameObjects`, so only
  // boss levels create it directly.
  if (isBossLevel) CreatePortal();
  CreatePlayers();

  // With no "Scene Controller" object to begin play, the level enters GAMEPLAY by itself.
  if (!sceneController) GameStateStream::setState(GameState::GAMEPLAY);
  *state = GameStateStream::getStream()
               .filter([](const GameState& s) { return s == GameState::GAMEPLAY; })
               .first()
               .subscribe([this](const GameState&) { CreatePrefabs(); });

  // The end mark must follow every block announcement of this build. The bool argument selects the
  // end-of-map overload.
  SendBlockPosition(engine::Vec2{0.0f, 0.0f}, true);
  if (isServer())
    engine::Trace::event("level_announced", {{"blocks", static_cast<std::int64_t>(blockPositions.size())},
                                             {"enemies", static_cast<std::int64_t>(prefabPos.size())},
                                             {"portal", hasPortalPos}});
}

// Sorts the object tiles by their template's tag: blocks, the portal, and everything else as
// enemies. The lists are cleared first, so a second scan does not add to the old results.
void ActiveTileMap::scanCells() {
  engine::Tilemap* walls = tileMap.get();
  blockPositions.clear();
  prefabPos.clear();
  hasPortalPos = false;
  isFirstTile = true;
  GameMap& level = walls->scene() ? GameMap::of(*walls->scene()) : GameMap::active();
  const engine::CellBounds b = walls->cellBounds();
  for (int z = b.zMin(); z < b.zMax(); ++z)
    for (int y = b.yMin(); y < b.yMax(); ++y)
      for (int x = b.xMin(); x < b.xMax(); ++x) {
        const engine::Vec3i cell{x, y, z};
        auto tile = walls->getTile(cell);
        if (!tile) continue;
        const engine::Vec2 world = walls->cellToWorld(cell);
        // x runs fastest, then y, then z, so within one layer the first tile is the leftmost of
        // the lowest row and the last is the rightmost of the highest. Plain wall tiles count too,
        // as this comes before the template check.
        if (isFirstTile) {
          level.min = world;
          isFirstTile = false;
        } else {
          level.max = world;
        }
        engine::GameObject* prefab = objectTemplateOf(tile);
        if (!prefab) continue;
        if (prefab->tag == "Destructible Block") {
          // Blocks are not announced here, because their content is not drawn yet;
          // createBlockFromTile does it.
          blockPositions.push_back(cell);
        } else if (prefab->tag == "Finish") {
          portalPos = cell;
          hasPortalPos = true;
        } else {
          prefabPos.push_back(cell);
          // Enemies travel with a world position, unlike blocks. The counter also advances on a
          // single device, where nothing is sent.
          SendEnemyPosition(world, EnemyIds::active().next, prefab->name);
          ++EnemyIds::active().next;
        }
      }
}

// One row per template plus the extra copies, capped by the blocks. 3 templates with counts {1, 3}
// give 3 + 2 = 5 rows, or 4 when there are only 4 blocks. Summing in 64 bits keeps large counts
// from overflowing before the clamp.
std::int32_t ActiveTileMap::CountBoosts(std::size_t templates, const std::vector<std::int32_t>& counts,
                                        std::int32_t blocks) {
  // Only counts of templates that exist take rows, so that every row gets a template
  // (a row left without one would default to the portal).
  std::int64_t amount = static_cast<std::int64_t>(templates);
  const std::size_t n = std::min(templates, counts.size());
  for (std::size_t j = 0; j < n; ++j)
    if (counts[j] > 1) amount += counts[j] - 1;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, std::max(blocks, 0)));
}

void ActiveTileMap::LosTheListOfBoots(std::int32_t numberOfBlocks, std::int32_t amount) {
  drawBoostBlocks(boostsPos, numberOfBlocks, amount);
}

// Needs the rows that LosTheListOfBoots has just made, and may shorten them when the templates run
// out.
void ActiveTileMap::FillTheBoostsTab() {
  fillBoostKinds(boostsPos, spawnGameObjects.size(), numberOfGameObjects);
}

// A cell without a PrefabTile gives null and leaves `createdPrefab` unchanged.
engine::GameObject* ActiveTileMap::createBlockAt(engine::Vec3i cell, engine::GameObject* content) {
  engine::Tilemap* walls = tileMap.get();
  if (!walls->getTile<PrefabTile>(cell)) return nullptr;
  engine::GameObject* created = createBlockFromTile(*walls, cell, gameObject(), content);
  createdPrefab = created;
  return created;
}

void ActiveTileMap::CreateDestructibleBlocks() {
  createBlocks(*tileMap.get(), boostsPos, blockPositions, spawnGameObjects,
               [this](engine::Vec3i cell, engine::GameObject* content) { createBlockAt(cell, content); });
}

// Creates the portal hidden; the enemy-count handler in start() activates it. Nothing happens when
// the scan found no portal tile.
void ActiveTileMap::CreatePortal() {
  engine::Tilemap* walls = tileMap.get();
  if (!hasPortalPos || !scene()) return;
  engine::GameObject* prefab = objectTemplateOf(walls->getTile(portalPos));
  if (!prefab) return;
  engine::GameObject& created = scene()->instantiate(*prefab, walls->cellToWorld(portalPos) + kHalfCell,
                                                     prefab->transform().rotation());
  created.setActive(false);
  for (auto* p : created.getComponents<Portal>()) p->walls = walls;
  // Removed only after the object is made, since its template was read from this tile.
  walls->removeTile(portalPos);
  portal = created;
  g = created;
  sendMap(engine::Vec2{static_cast<float>(portalPos.x), static_cast<float>(portalPos.y)},
          static_cast<std::int32_t>(ReceivedBlock::PORTAL));
}

void ActiveTileMap::CreatePlayers() {
  engine::GameObject* hero = player.get();
  engine::Tilemap* walls = tileMap.get();
  if (!scene() || !walls) return;
  if (!hero) {
    engine::log::error("ActiveTileMap: no hero template is set; the level has no heroes");
    return;
  }
  // Heroes stand on the start markers in list order, the first being hero 1. With fewer markers
  // than players, only as many heroes are created as there are markers.
  const auto& starts = (*mixTiles)->noSpawnPos;
  for (std::int32_t i = 0; i < numberOfPlayers && static_cast<std::size_t>(i) < starts.size(); ++i) {
    engine::GameObject& created =
        scene()->instantiate(*hero, walls->cellToWorld(starts[static_cast<std::size_t>(i)]) + kHalfCell,
                             hero->transform().rotation());
    if (auto* p = created.getComponent<Player>()) {
      p->playerNumber = i + 1;
      p->walls = walls;
    }
    g = created;
  }
}

// Replaces the enemy tiles by enemies at the first GAMEPLAY. On hard difficulty the first half of
// the cells also gets a random extra beside the drawn enemy, except in the scene with build index
// 0.
void ActiveTileMap::CreatePrefabs() {
  engine::Tilemap* walls = tileMap.get();
  engine::Scene* s = scene();
  if (!walls || !s) return;
  const bool hard = data.difficulty == static_cast<std::int32_t>(Difficulty::HARD) && s->buildIndex() != 0;
  // Rounds down: 7 enemy cells give 3 extras, and a single one gives none.
  const std::size_t extras = prefabPos.size() / 2;
  std::size_t n = 0;
  for (const auto& cell : prefabPos) {
    if (hard && n < extras) {
      const int r = engine::Random::range(0, static_cast<int>(hardEnemies.size()));
      // A kind that failed to load gives no extra; the drawn enemy is still created.
      if (engine::GameObject* kind = hardEnemies[static_cast<std::size_t>(r)].get()) {
        engine::GameObject& extra = s->instantiate(*kind, walls->cellToWorld(cell) + kHalfCell,
                                                   transform().rotation(), &gameObject());
        giveLevel(extra, walls, ground.get());
        g = extra;
      }
    }
    if (auto tile = walls->getTile<PrefabTile>(cell)) {
      auto copy = std::static_pointer_cast<PrefabTile>(tile->clone());
      copy->StartUp(cell, *walls, nullptr);
      engine::GameObject* created =
          copy->CreatePrefab(walls->cellToWorld(cell), &gameObject(), &gameObject());
      // Only the floor is handed over here; the null keeps giveLevel from touching the walls.
      if (created) giveLevel(*created, nullptr, ground.get());
      createdPrefab = created;
      walls->removeTile(cell);
    }
    // Counts cells, not extras made, so a failed extra is not made up for at a later cell.
    ++n;
  }
}

// ---------------------------------------------------------------------------------------
// Announcements

void ActiveTileMap::SendEnemyPosition(engine::Vec2 position, std::int32_t id, const std::string& name) {
  if (!isServer()) return;
  const DetonautDTO message(encodeEnemySpawnInfo(EnemySpawnInfo{position, id, name}), GameInfo::ENEMY_SPAWN);
  // A name holding the frame's own code byte would cut the frame short on the client.
  if (!message.isWellFramed()) {
    engine::log::error("ActiveTileMap: enemy name \"" + name + "\" cannot travel in a frame; not announced");
    // The number is still used up, because scanCells() advances the counter after this call, so
    // the enemies that follow keep their own numbers.
    return;
  }
  ServerStateStream::send(message);
}

std::int32_t ActiveTileMap::blockCode(const engine::GameObject* content) {
  if (!content) return static_cast<std::int32_t>(ReceivedBlock::EMPTY);
  if (content->tag == "Finish") return static_cast<std::int32_t>(ReceivedBlock::PORTAL);
  // A "Boost" template without a BoostScript has no kind to report and falls through to EMPTY.
  if (content->tag == "Boost")
    if (auto* boost = content->getComponent<BoostScript>()) return powerUpCode(boost->powerUpKind);
  return static_cast<std::int32_t>(ReceivedBlock::EMPTY);
}

void ActiveTileMap::SendBlockPosition(engine::Vec2 position, const engine::GameObject* content) {
  sendMap(position, blockCode(content));
}

void ActiveTileMap::SendBlockPosition(engine::Vec2 position, bool endOfMap) {
  sendMap(position, endOfMap ? static_cast<std::int32_t>(ReceivedBlock::FINISH_MAP)
                             : static_cast<std::int32_t>(ReceivedBlock::EMPTY));
}

}  // namespace game
