// SPDX-License-Identifier: GPL-3.0-or-later
// The client's half of ActiveTileMap: the level as the host describes it. The blocks,
// power-ups, portal and enemies arrive as messages and are rebuilt here; the walls come
// from the scene's own map.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/tilemap/Tilemap.h"
#include "game/grid/GameMap.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/multiplayer/ReceivedBlock.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/GameEventStream.h"
#include "game/world/ActiveTileMap.h"
#include "game/world/ActiveTileMapParts.h"
#include "game/world/BoostScript.h"
#include "game/world/BossSegmentLink.h"
#include "game/world/Portal.h"

namespace game {

namespace active_tile_map {

// Rebuilds the host's level on the client. The drawn object tiles are stripped first, and the
// first breakable block's template is kept in `block` as the pattern for the announced blocks.
// After that, two subscriptions deliver snapshots of growing lists, and a counter per list marks
// how far each has been consumed, so a new snapshot only builds what was added. Blocks and enemies
// pass the same bounds check before they are instantiated. The finish marker closes the block
// stream alone; enemies can still arrive after it.
void clearDrawnObjects(engine::Tilemap& walls, engine::ObjectRef& block,
                       const std::function<void(engine::Vec3i)>& onObjectRemoved) {
  for (const auto& cell : walls.cells()) {
    auto tile = walls.getTile(cell);
    if (!tile) continue;
    // These marker tiles go without a call to `onObjectRemoved`, and before the template lookup,
    // so they can never supply `block`.
    if (tile->name == "noRespBlock") {
      walls.removeTile(cell);
      continue;
    }
    engine::GameObject* prefab = objectTemplateOf(tile);
    if (!prefab) continue;
    // The first match wins, and a template already in `block` stays. Later generateBlock() copies
    // this one for every announced block.
    if (!block && prefab->tag == "Destructible Block") block = prefab;
    walls.removeTile(cell);
    if (onObjectRemoved) onObjectRemoved(cell);
  }
}

engine::GameObject* announcedEnemyTemplate(const std::string& name, const std::string& owner,
                                           const std::string& what) {
  // The name comes from the peer: a plain template name, looked up among the enemies only.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos) {
    engine::log::warning(owner + ": an announced " + what + " has no usable name; it is left out");
    return nullptr;
  }
  // With both kinds of slash refused above, the fixed prefix decides the folder and the peer only
  // picks an entry in it.
  engine::GameObject* prefab = engine::Resources::load("Enemies Prefabs\\" + name);
  if (!prefab) engine::log::warning(owner + ": no " + what + " template \"" + name + "\"; it is left out");
  return prefab;
}

void giveAnnounced(engine::GameObject& created, std::int32_t id, engine::Tilemap* walls,
                   engine::Tilemap* ground) {
  for (auto* e : created.getComponents<TileEnemy>()) {
    e->setId(id);
    e->setWalls(walls);
    e->setGround(ground);
  }
}

}  // namespace active_tile_map

using namespace active_tile_map;

void ActiveTileMap::CreateBlocksToClient() {
  CreatePlayers();
  // Has to precede the subscriptions: generateBlock() drops blocks as long as `block` is empty,
  // and the counters do not go back for dropped entries.
  clearTitleMap();
  *blockStream = ClientStateStream::getMap().observeOnMainThread().subscribe(
      [this](const ClientStateStream::MapListRef& list) { handleMap(list.get().snapshot()); });
  *enemyStream = ClientStateStream::getEnemy().observeOnMainThread().subscribe(
      [this](const ClientStateStream::EnemyListRef& list) { handleEnemies(list.get().snapshot()); });
}

void ActiveTileMap::clearTitleMap() { clearDrawnObjects(*tileMap.get(), block); }

void ActiveTileMap::handleMap(const std::vector<BlockInfo>& entries) {
  // A list emptied behind our back (the end marker, or the menu) starts over.
  if (entries.size() < receivedPositions) receivedPositions = 0;
  while (!*mapEnded_ && receivedPositions < entries.size()) generateBlock(entries[receivedPositions++]);
}

// The counter moves on before the entry is built, so an entry that is rejected is not tried again.
// With 3 enemies consumed and a snapshot of 5, entries 3 and 4 are built; a snapshot shorter than
// the counter starts again at entry 0.
void ActiveTileMap::handleEnemies(const std::vector<EnemySpawnInfo>& entries) {
  if (entries.size() < spawnedEnemy) spawnedEnemy = 0;
  while (spawnedEnemy < entries.size()) generateEnemy(entries[spawnedEnemy++]);
}

bool ActiveTileMap::insideLevel(engine::Vec2 position) const {
  // NaN must be caught here: every comparison with it is false, so it would slip past the distance
  // test below.
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return false;
  engine::Tilemap* walls = tileMap.get();
  if (!walls) return false;
  const engine::CellBounds b = walls->cellBounds();
  // Without cells there is nothing to measure against, so every finite position passes.
  if (b.empty()) return true;
  // Far outside every cell even the float-to-cell conversion is meaningless.
  constexpr float kFar = 1.0e6f;
  if (std::fabs(position.x) > kFar || std::fabs(position.y) > kFar) return false;
  const engine::Vec3i cell = walls->worldToCell(position);
  // Allows for a margin around the cells: with xMin 0 and xMax 10, columns -1 to 10 are accepted.
  return cell.x >= b.xMin() - 1 && cell.x <= b.xMax() && cell.y >= b.yMin() - 1 && cell.y <= b.yMax();
}

void ActiveTileMap::generateBlock(const BlockInfo& info) {
  // Handled before the scene and position checks, so the marker ends the level whatever position
  // it carries.
  if (info.type == static_cast<std::int32_t>(ReceivedBlock::FINISH_MAP)) {
    engine::Trace::event("level_received", {{"blocks", static_cast<std::int64_t>(clientBlocks_->size())},
                                            {"portal", portal.alive() != nullptr}});
    *mapEnded_ = true;
    // Unsubscribing comes before clearing, so that emptying the shared list is not taken for a new
    // delivery. `mapEnded_` stops the loop in handleMap(), whose snapshot may hold further
    // entries.
    blockStream->dispose();
    ClientStateStream::clearMap();
    return;
  }
  engine::Scene* s = scene();
  engine::Tilemap* walls = tileMap.get();
  if (!s || !walls) return;
  if (!insideLevel(info.position)) {
    engine::log::warning("ActiveTileMap: an announced block lies outside the level; it is left out");
    return;
  }
  // Announced positions are cell corners, shifted here to the middle: (3, 4) becomes (3.5, 4.5).
  // Looking up the cell from the middle also keeps it clear of rounding at a cell border.
  const engine::Vec2 centre = info.position + kHalfCell;

  if (isBossLevel) {
    // A boss level takes nothing but the portal, and only the first one; announced blocks are
    // ignored.
    if (info.type != static_cast<std::int32_t>(ReceivedBlock::PORTAL) || portal) return;
    engine::GameObject* prefab = portalTileTemplate();
    if (!prefab) return;
    engine::GameObject& created = s->instantiate(*prefab, centre, transform().rotation());
    // The portal starts out hidden, and gets its walls while it is still inactive.
    created.setActive(false);
    for (auto* p : created.getComponents<Portal>()) p->walls = walls;
    portal = created;
    return;
  }

  if (!block) {
    engine::log::warning(
        "ActiveTileMap: the drawn level has no block to copy; announced blocks are left out");
    return;
  }
  const engine::Vec3i cell = walls->worldToCell(centre);
  // Claimed before anything is created, so a repeated announcement for the same cell leaves the
  // first block and its content untouched.
  if (!clientBlocks_->insert(cell).second) return;  // one block per cell

  engine::GameObject* content = nullptr;
  if (info.type == static_cast<std::int32_t>(ReceivedBlock::PORTAL)) {
    content = spawnGameObjects.empty() ? nullptr : spawnGameObjects[0].get();
    if (content)
      for (auto* p : content->getComponents<TilePortal>()) p->hideInBlock(walls);
  } else if (isPowerUpCode(info.type)) {
    content = engine::Resources::load("Boost Prefabs\\" + std::to_string(info.type));
  } else if (info.type != static_cast<std::int32_t>(ReceivedBlock::EMPTY)) {
    // Only a warning: the block is still created, with no content, so the cell is not left open.
    engine::log::warning("ActiveTileMap: unknown block content code " + std::to_string(info.type));
  }

  engine::GameObject& created =
      s->instantiate(*block.get(), centre, transform().rotation(), gameObject().parent());
  // The content is handed over as a template, to be created when the block breaks. Battle blocks
  // are passed over.
  for (auto* holder : created.getComponents<TileBoostHolder>())
    if (!holder->isBattleBlock()) holder->setBoost(content);
  // Here `portal` refers to the block that hides the portal, whereas in a boss level it is the
  // portal object itself.
  if (info.type == static_cast<std::int32_t>(ReceivedBlock::PORTAL)) portal = created;
  g = created;
}

void ActiveTileMap::generateEnemy(const EnemySpawnInfo& info) {
  engine::Scene* s = scene();
  if (!s) return;
  engine::GameObject* prefab = announcedEnemyTemplate(info.name, "ActiveTileMap", "enemy");
  if (!prefab) return;
  if (!insideLevel(info.position)) {
    engine::log::warning("ActiveTileMap: an announced enemy lies outside the level; it is left out");
    return;
  }
  engine::GameObject& created =
      s->instantiate(*prefab, info.position + kHalfCell, 0.0f, gameObject().parent());
  giveAnnounced(created, info.id, tileMap.get(), ground.get());
  g = created;
  engine::Trace::event("enemy_received", {{"id", info.id}, {"name", info.name}});
  checkBossArion(info, created);
}

// Links run both ways: the head gets the new part appended, and the part learns its head. Parts
// join in order of arrival, so the head must have been announced before them. Heads that have
// since been destroyed are skipped.
void ActiveTileMap::checkBossArion(const EnemySpawnInfo& info, engine::GameObject& created) {
  for (const auto& ref : bossArion) {
    engine::GameObject* head = ref.alive();
    if (!head || head == &created || head->transform().position() != info.position) continue;
    for (auto* link : head->getComponents<BossSegmentLink>()) link->appendBodyPart(created);
    for (auto* link : created.getComponents<BossSegmentLink>()) link->setHead(*head);
  }
  // Registered after the loop, so a new head is not matched against itself.
  if (info.name == kArionHead) bossArion.emplace_back(created);
}

}  // namespace game
