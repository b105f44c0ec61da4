// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/battle/BattleTileMap.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/tilemap/Tilemap.h"
#include "game/grid/EnemyIds.h"
#include "game/grid/GameMap.h"
#include "game/grid/GridStep.h"
#include "game/grid/PrefabTile.h"
#include "game/modes/battle/BattleBlock.h"
#include "game/modes/battle/BattleDetonaut.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/multiplayer/ReceivedBlock.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "game/player/Player.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/ServerStateStream.h"
#include "game/world/ActiveTileMap.h"
#include "game/world/ActiveTileMapParts.h"

namespace game {

namespace {

// Every start area stays clear, whatever the number of players.
constexpr std::int32_t kArenaStarts = 4;

bool isClient() { return Session::mode() == GameModeState::CLIENT_MULTIPLAYER; }

}  // namespace

// The block table, the blocks and the client's checks are the campaign builder's.
using namespace active_tile_map;

// While a battle session is active its own count wins over the menu's setting, so a networked
// battle ignores what this device has stored for humans in range.
std::int32_t BattleTileMap::localHumans() {
  if (BattleSession::active()) return BattleSession::localPlayers();
  // No human at all is a match of bots alone.
  return Session::get().battle.humansInRange();
}

namespace {
/// Whether place `place` (1..4) is a hero: of this computer, or the other device's second.
bool heroAt(std::int32_t place) {
  // In a networked mode both first places are heroes, whichever device plays them. localHumans()
  // would not do here, because it counts only the people at this device.
  if (Session::mode() != GameModeState::SINGLEPLAYER) return place <= 2;
  return place <= BattleTileMap::localHumans();
}
}  // namespace

// The number is shown only when there is more than one bot to tell apart. With one human, a match
// of two calls place 2 "CPU", while a match of four has three bots and calls it "CPU 2". The loop
// asks heroAt about each place, so names and roles follow the same rule.
std::string BattleTileMap::placeName(std::int32_t place) {
  if (heroAt(place)) return "Player " + std::to_string(place);
  std::int32_t bots = 0;
  for (std::int32_t p = 1; p <= Session::get().battle.numberOfPlayers; ++p) bots += heroAt(p) ? 0 : 1;
  return bots > 1 ? "CPU " + std::to_string(place) : std::string("CPU");
}

std::string BattleTileMap::placeCaption(std::int32_t place) {
  return heroAt(place) ? "P" + std::to_string(place) : placeName(place);
}

// Takes an index from 0, where heroAt takes a place from 1: `index <= 1` here and `place <= 2`
// there mean the same two places. InstantiatePlayer relies on this answer to choose between hero
// and bot. It reads isSinglePlayer, so start() must have set that first.
bool BattleTileMap::isHeroPlace(std::int32_t index) const {
  if (BattleSession::active()) return BattleSession::isHeroPlace(index);
  if (!isSinglePlayer) return index <= 1;
  return index < localHumans();
}

// ---------------------------------------------------------------------------------------
// Start

void BattleTileMap::start() {
  isSinglePlayer = Session::mode() == GameModeState::SINGLEPLAYER;
  EnemyIds::active().next = 0;
  Session::get().saveSlot = "Battle";
  // A client's heroes play on the records the host sent, as in the campaign.
  ActiveTileMap::storeReceivedPlayers("Battle");

  // Everything below works on this map, so without it the method stops before any player, block or
  // subscription is made.
  engine::Tilemap* walls = gameObject().getComponent<engine::Tilemap>();
  if (!walls) {
    engine::log::error("BattleTileMap: '" + gameObject().name + "' has no tile map; the arena is not built");
    return;
  }
  tileMap = walls;
  grid = gameObject().parent();
  ground = floorBeside(gameObject(), scene());

  // Has to run before the scan and before createPlayers: the scan must see the tiles where the
  // mixing left them, and the players stand on the start markers that MixTiles collects.
  createTileMap();
  // Subscribed ahead of the client's early return, so that host and client both react to a device
  // that leaves.
  if (BattleSession::active()) watchLeftPlaces();
  if (isClient()) {
    CreateBlocksToClient();
    return;
  }

  // Blocks and any other object tiles, in scan order.
  blockPositions.clear();
  prefabPos.clear();
  // The order of this scan fixes each block's index in blockPositions. The rows of boostsPos refer
  // to blocks by that index, so the list must not be sorted or trimmed before
  // CreateDestructibleBlocks has used it.
  const engine::CellBounds b = walls->cellBounds();
  for (int z = b.zMin(); z < b.zMax(); ++z)
    for (int y = b.yMin(); y < b.yMax(); ++y)
      for (int x = b.xMin(); x < b.xMax(); ++x) {
        const engine::Vec3i cell{x, y, z};
        engine::GameObject* prefab = objectTemplateOf(walls->getTile(cell));
        if (!prefab) continue;
        if (prefab->tag == "Destructible Block") {
          blockPositions.push_back(cell);
        } else {
          prefabPos.push_back(cell);
          // Sends the cell's position without the half cell to its centre; generateEnemy adds
          // kHalfCell on the receiving side. Changing one without the other would shift the object
          // by half a cell.
          SendEnemyPosition(walls->cellToWorld(cell), EnemyIds::active().next, prefab->name);
          ++EnemyIds::active().next;
        }
      }
  // Bots are numbered from 0 in createPlayers. A client comes to createPlayers straight from the
  // reset at the top of start(), so bots made in the same place order get equal ids on both
  // devices.
  EnemyIds::active().next = 0;

  const auto blocks = static_cast<std::int32_t>(blockPositions.size());
  amountOfBoosts = ActiveTileMap::CountBoosts(spawnGameObjects.size(), numberOfGameObjects, blocks);
  // First the blocks are drawn, then FillTheBoostsTab writes a power-up kind into each drawn row,
  // and only then can CreateDestructibleBlocks read complete pairs.
  LosTheListOfBoots(blocks, amountOfBoosts);
  FillTheBoostsTab();
  CreateDestructibleBlocks();
  createPlayers();
  CreatePrefabs();
}

// Needs tileMap to be set, as the walls are used unchecked; the floor may be missing, and then the
// walls stand in for it and nothing is mixed. BuildMap comes last so that the level grid is built
// from the final layout.
void BattleTileMap::createTileMap() {
  engine::Tilemap* walls = tileMap.get();
  engine::Tilemap* floor = ground.get();
  *mixTiles = std::make_shared<MixTiles>(grid.get(), *walls, kArenaStarts, floor ? *floor : *walls);
  if (floor)
    (*mixTiles)->MixThePrefabTiles();
  else
    (*mixTiles)->RemoveNoSpawnTiles();
  // The bombs mark the level grid, as in every level.
  GameMap::BuildMap(*walls);
}

// The stream callbacks capture `this`, so they must be cut off before the component goes away.
void BattleTileMap::onDestroy() {
  leftStream->dispose();
  blockStream->dispose();
  enemyStream->dispose();
}

// ---------------------------------------------------------------------------------------
// Power-ups and blocks

void BattleTileMap::LosTheListOfBoots(std::int32_t MaxValue, std::int32_t amountOfValue) {
  drawBoostBlocks(boostsPos, MaxValue, amountOfValue);
}

void BattleTileMap::FillTheBoostsTab() {
  fillBoostKinds(boostsPos, spawnGameObjects.size(), numberOfGameObjects);
}

void BattleTileMap::CreateDestructibleBlocks() {
  engine::Tilemap* walls = tileMap.get();
  createBlocks(*walls, boostsPos, blockPositions, spawnGameObjects,
               [this, walls](engine::Vec3i cell, engine::GameObject* content) {
                 createBlockFromTile(*walls, cell, gameObject(), content);
               });
}

void BattleTileMap::CreatePrefabs() {
  engine::Tilemap* walls = tileMap.get();
  if (!walls) return;
  for (const auto& cell : prefabPos) {
    auto tile = walls->getTile<PrefabTile>(cell);
    if (!tile) continue;
    // StartUp and CreatePrefab work on a clone, which leaves the tile held by the map unchanged.
    // The map's own tile is taken out only after the object has been created from it.
    auto copy = std::static_pointer_cast<PrefabTile>(tile->clone());
    copy->StartUp(cell, *walls, nullptr);
    copy->CreatePrefab(walls->cellToWorld(cell), &gameObject(), &gameObject());
    walls->removeTile(cell);
  }
}

// ---------------------------------------------------------------------------------------
// Players

void BattleTileMap::createPlayers() {
  engine::Tilemap* walls = tileMap.get();
  if (!walls || !*mixTiles) return;
  const auto& starts = (*mixTiles)->noSpawnPos;
  // Keeps the count within kStartOrder: a setting of 0 still places one player, and 7 places four.
  const std::int32_t places = std::clamp(Session::get().battle.numberOfPlayers, 1, kArenaStarts);
  for (std::int32_t p = 0; p < places; ++p) {
    const std::size_t k = kStartOrder[static_cast<std::size_t>(p)];
    // Skips just this place and goes on, since a later one may still fit. With two markers, places
    // 0 and 3 use markers 0 and 1, while places 1 and 2 want markers 3 and 2 and are left out.
    if (k >= starts.size()) {
      engine::log::warning("BattleTileMap: the arena has " + std::to_string(starts.size()) +
                           " start markers; player " + std::to_string(p + 1) + " has no place");
      continue;
    }
    const engine::Vec3i cell = starts[k];
    // The half turns a cell index into its centre for cells one unit wide: cell (3, -2) gives
    // (3.5, -1.5).
    InstantiatePlayer(engine::Vec2{static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f}, p);
  }
}

// Returns null when there is no scene or the needed template is not set, so callers must expect
// that. The rotation comes from the hero template for bots too, or is 0 without one.
engine::GameObject* BattleTileMap::InstantiatePlayer(engine::Vec2 pos, std::int32_t index) {
  engine::Scene* s = scene();
  engine::GameObject* hero = player.get();
  if (!s) return nullptr;
  const float rotation = hero ? hero->transform().rotation() : 0.0f;
  if (isHeroPlace(index)) {
    if (!hero) {
      engine::log::error("BattleTileMap: no hero template is set");
      return nullptr;
    }
    engine::GameObject& created = s->instantiate(*hero, pos, rotation);
    if (auto* p = created.getComponent<Player>()) {
      // Numbers start at 1 while places start at 0; replaceHeroWithBot finds a hero again by this
      // `index + 1`.
      p->playerNumber = index + 1;
      p->walls = tileMap.get();
      // People at this computer: each hero listens to its own place's keys and pads.
      if (isSinglePlayer) p->seat = index + 1;
      // Two people at one device of a networked battle: the first and second seat.
      if (BattleSession::active()) p->seat = BattleSession::localSeatOf(index);
    }
    return &created;
  }
  engine::GameObject* bot = battleDetonaut.get();
  if (!bot) {
    engine::log::error("BattleTileMap: no bot template is set");
    return nullptr;
  }
  engine::GameObject& created = s->instantiate(*bot, pos, rotation);
  // The id is read here and the counter moves on only after the announcement, so the bot and its
  // message carry the same number. replaceHeroWithBot uses this to choose the id by setting the
  // counter beforehand.
  const std::int32_t id = EnemyIds::active().next;
  if (auto* b = created.getComponent<BattleDetonaut>()) {
    b->id = id;
    b->playerNumber = index + 1;
    b->walls = tileMap.get();
    b->level = Save::getOptionsSave().botLevel;
  }
  // Sends the template's name, which a client compares with its own bot template in generateEnemy
  // to skip the entry.
  SendEnemyPosition(pos, id, bot->name);
  ++EnemyIds::active().next;
  return &created;
}

// ---------------------------------------------------------------------------------------
// A device that left: a bot plays its places on

void BattleTileMap::watchLeftPlaces() {
  *leftStream = BattleSession::leftPlaces().observeOnMainThread().subscribe(
      [this](const battlewire::PlaceLeft& left) { replaceHeroWithBot(left.place, left.botId); });
}

// `place` counts from 0. The new figure is a bot only if isHeroPlace no longer says yes for this
// place, so the session must have given the place up before this is called.
engine::GameObject* BattleTileMap::replaceHeroWithBot(std::int32_t place, std::int32_t botId) {
  engine::Scene* s = scene();
  if (!s) return nullptr;
  Player* hero = nullptr;
  for (engine::GameObject* o : s->findGameObjectsWithTag("Player"))
    if (auto* p = o->getComponent<Player>(); p && p->playerNumber == place + 1 && !o->isDestroyed()) hero = p;
  // A hero that already fell stays fallen: the bot would only take its death back.
  if (!hero || (hero->animator && hero->animator->getBool("isDeath"))) return nullptr;
  // A hero's origin stands kFootOffset above its cell's centre. Taking that off first finds the
  // cell its feet are in, and cellCentre then puts a hero caught between two cells squarely into
  // one, as a bot walks the grid.
  const engine::Vec2 at =
      grid::cellCentre(hero->transform().position() - engine::Vec2{0.0f, Player::kFootOffset});
  // Out of the match's count at once, not as a death.
  hero->gameObject().tag = "Untagged";
  s->destroy(hero->gameObject());
  const std::int32_t id = isClient() ? botId : EnemyIds::active().next;
  // InstantiatePlayer takes its id from this counter. On a client this forces the host's id onto
  // the mirrored bot; on the host it changes nothing.
  EnemyIds::active().next = id;
  engine::GameObject* bot = InstantiatePlayer(at, place);
  engine::Trace::event("battle_place_to_bot", {{"player", place + 1}, {"bot", id}});
  // Only the host announces the change; a client is acting on such a message already and must not
  // send it back.
  if (!isClient()) BattleSession::send(battlewire::placeLeft({place, id}));
  return bot;
}

// ---------------------------------------------------------------------------------------
// Client

void BattleTileMap::CreateBlocksToClient() {
  createPlayers();
  // Must come before the subscriptions: it fills `block`, the template generateBlock copies, and
  // it removes the drawn blocks, whose tiles would otherwise make generateBlock refuse their
  // cells.
  clearTitleMap();
  *blockStream = ClientStateStream::getMap().observeOnMainThread().subscribe(
      [this](const ClientStateStream::MapListRef& list) { generateBlock(list.get().snapshot()); });
  *enemyStream = ClientStateStream::getEnemy().observeOnMainThread().subscribe(
      [this](const ClientStateStream::EnemyListRef& list) { generateEnemy(list.get().snapshot()); });
}

void BattleTileMap::clearTitleMap() {
  // The bombs' grid learns of every cell the drawn objects leave free.
  engine::Tilemap* walls = tileMap.get();
  clearDrawnObjects(*walls, block, [walls](engine::Vec3i cell) {
    GameMap::UpdateMap(walls->getCellCenterWorld(cell), u'.');
  });
}

bool BattleTileMap::insideArena(engine::Vec2 position) const {
  // Comparisons with NaN are false, so the distance test below would let it through; it has to be
  // caught here.
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return false;
  engine::Tilemap* walls = tileMap.get();
  if (!walls) return false;
  constexpr float kFar = 1.0e6f;
  // Bounds the value before worldToCell makes whole numbers of it, since a float too large for an
  // integer has no defined conversion.
  if (std::fabs(position.x) > kFar || std::fabs(position.y) > kFar) return false;
  const engine::CellBounds b = walls->cellBounds();
  // A map without any tiles sets no limits, so every position that got this far counts as inside.
  if (b.empty()) return true;
  const engine::Vec3i cell = walls->worldToCell(position);
  // The upper bounds are exclusive: with xMin 0 and xMax 13, column 12 is inside and column 13 is
  // not.
  return cell.x >= b.xMin() && cell.x < b.xMax() && cell.y >= b.yMin() && cell.y < b.yMax();
}

// Each call gets the whole list so far, and receivedPositions marks where the last call stopped:
// after 5 entries, a list of 7 handles only indices 5 and 6. A list of 2 would start again at 0,
// but clientBlocks_ keeps its cells, so a repeated cell gets no second block.
void BattleTileMap::generateBlock(const std::vector<BlockInfo>& list) {
  // A list emptied meanwhile (the last match's end) starts over.
  if (list.size() < receivedPositions) receivedPositions = 0;
  engine::Scene* s = scene();
  engine::Tilemap* walls = tileMap.get();
  for (; receivedPositions < list.size(); ++receivedPositions) {
    const BlockInfo& info = list[receivedPositions];
    // Returning leaves the counter where it is, so this entry is tried again with the next list.
    // The `continue` cases below move past their entry for good.
    if (!s || !walls) return;
    if (!block) {
      engine::log::warning("BattleTileMap: the arena has no block to copy; announced blocks are left out");
      continue;
    }
    const engine::Vec2 centre = info.position + kHalfCell;
    if (!insideArena(centre)) {
      engine::log::warning("BattleTileMap: an announced block lies outside the arena; it is left out");
      continue;
    }
    const engine::Vec3i cell = walls->worldToCell(centre);
    // The order matters: a cell under a wall tile is turned down before the insert, so only cells
    // that really get a block are remembered.
    if (walls->hasTile(cell) || !clientBlocks_->insert(cell).second) continue;  // a wall, or a block already
    engine::GameObject* content = nullptr;
    // An unknown code leaves `content` null, and the block is still created, just without a
    // power-up from this message.
    if (isPowerUpCode(info.type))
      content = engine::Resources::load("Boost Prefabs\\" + std::to_string(info.type));
    engine::GameObject& created =
        s->instantiate(*block.get(), centre, transform().rotation(), gameObject().parent());
    if (auto* b = created.getComponent<BattleBlock>()) b->setBoost(content);
    // Marks the cell as a block again in the bombs' grid, after clearTitleMap had marked it free.
    GameMap::UpdateMap(centre, u'B');
  }
}

void BattleTileMap::generateEnemy(const std::vector<EnemySpawnInfo>& enemyList) {
  // Same counting as in generateBlock: a shorter list means a new one, read from its start.
  if (enemyList.size() < spawnedEnemy) spawnedEnemy = 0;
  engine::Scene* s = scene();
  const std::string botName = battleDetonaut.get() ? battleDetonaut->name : std::string();
  for (; spawnedEnemy < enemyList.size(); ++spawnedEnemy) {
    const EnemySpawnInfo& info = enemyList[spawnedEnemy];
    if (!s) return;
    // The client made its own bots with the host's ids (createPlayers).
    if (info.name == botName) continue;
    engine::GameObject* prefab = announcedEnemyTemplate(info.name, "BattleTileMap", "object");
    // A name that yields no template is passed over and counted as handled, so one bad entry does
    // not hold up those after it.
    if (!prefab) continue;
    if (!insideArena(info.position + kHalfCell)) {
      engine::log::warning("BattleTileMap: an announced object lies outside the arena; it is left out");
      continue;
    }
    engine::GameObject& created =
        s->instantiate(*prefab, info.position + kHalfCell, 0.0f, gameObject().parent());
    // Gives the copy the id from the host's message instead of one counted here, so both devices
    // mean the same object by it.
    giveAnnounced(created, info.id, tileMap.get(), ground.get());
  }
}

// ---------------------------------------------------------------------------------------
// Announcements

void BattleTileMap::SendEnemyPosition(engine::Vec2 pos, std::int32_t id, const std::string& name) {
  ActiveTileMap::SendEnemyPosition(pos, id, name);
}

void BattleTileMap::SendBlockPosition(engine::Vec2 pos, const engine::GameObject* prefab) {
  ActiveTileMap::SendBlockPosition(pos, prefab);
}

}  // namespace game
