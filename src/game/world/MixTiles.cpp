// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/world/MixTiles.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {
namespace {

constexpr const char* kSpawnMarker = "noRespBlock";
// Order matters for reproducible placement: up, right, down, left.
constexpr engine::Vec3i kNeighbours[4] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};
constexpr engine::Vec3i kRing[4] = {{0, 2, 0}, {2, 0, 0}, {0, -2, 0}, {-2, 0, 0}};

bool isObjectTile(const std::shared_ptr<engine::Tile>& tile) {
  return dynamic_cast<const PrefabTile*>(tile.get()) != nullptr;
}

bool isSpawnMarker(const std::shared_ptr<engine::Tile>& tile) { return tile && tile->name == kSpawnMarker; }

}  // namespace

MixTiles::MixTiles(engine::GameObject* grid_, engine::Tilemap& walls_, std::int32_t numberOfPlayers_,
                   engine::Tilemap& ground_)
    : grid(grid_), walls(&walls_), ground(&ground_), numberOfPlayers(numberOfPlayers_) {
  CheckNoSpawnPos();
}

void MixTiles::CheckNoSpawnPos() {
  noSpawnPos.clear();
  engine::Tilemap* w = walls.get();
  if (!w) return;
  engine::CellBounds b = w->cellBounds();
  if (b.empty()) return;
  // Reading order: from the top row down, left to right within a row.
  for (int y = b.yMax() - 1; y >= b.yMin(); --y)
    for (int x = b.xMin(); x < b.xMax(); ++x) {
      engine::Vec3i cell{x, y, b.zMin()};
      if (isSpawnMarker(w->getTile(cell))) noSpawnPos.push_back(cell);
    }
}

engine::Tilemap& MixTiles::MixThePrefabTiles() {
  engine::Tilemap* w = walls.get();
  engine::Tilemap* g = ground.get();
  emptyPositions.clear();
  prefabTiles.clear();
  prefabPositions.clear();  // kept parallel to prefabTiles, also on a second run
  if (!w) throw std::logic_error("MixTiles: the walls tile map is gone");
  if (!g) return *w;

  // Collect: every cell with ground that is empty, holds an object tile or a start marker.
  const engine::CellBounds b = w->cellBounds();
  for (int z = b.zMin(); z < b.zMax(); ++z)
    for (int y = b.yMin(); y < b.yMax(); ++y)
      for (int x = b.xMin(); x < b.xMax(); ++x) {
        const engine::Vec3i cell{x, y, z};
        if (!g->hasTile(cell)) continue;
        auto tile = w->getTile(cell);
        const bool object = isObjectTile(tile);
        if (tile && !object && !isSpawnMarker(tile)) continue;
        emptyPositions.push_back(cell);
        if (object) {
          prefabPositions.push_back(cell);
          prefabTiles.push_back(std::static_pointer_cast<PrefabTile>(tile->clone()));
          w->removeTile(cell);
        }
      }

  // Starts: keep each hero's surroundings free and ring it with blocks; every marker goes.
  for (std::size_t i = 0; i < noSpawnPos.size(); ++i) {
    if (static_cast<std::int32_t>(i) < numberOfPlayers) {
      CheckNearbyBlockPos(noSpawnPos[i]);
      SetBlockAroundPlayer(noSpawnPos[i]);
    }
    w->removeTile(noSpawnPos[i]);
  }

  // Scatter: each remaining object tile, in collection order, on its own random free cell.
  // (prefabPositions is in scan order, so walking the list is the scan of the bounds.)
  // A creature lands away from the heroes' starts where there is room for it: one dropped
  // beside a start's ring would catch a hero before its first bomb has gone off.
  for (k = 0; k < static_cast<std::int32_t>(prefabPositions.size()); ++k) {
    const engine::GameObject* made = prefabTiles[static_cast<std::size_t>(k)]->objectTemplate();
    const bool creature = made && made->tag == "Enemy";
    if (!(creature ? randomPositionAwayFromStarts(m_pos) : randomPosition(m_pos))) {
      engine::log::warning("MixTiles: no free cell left for " +
                           std::to_string(prefabPositions.size() - static_cast<std::size_t>(k)) +
                           " object tile(s); they are left out of this level");
      break;
    }
    w->setTile(m_pos, prefabTiles[static_cast<std::size_t>(k)]);
  }
  return *w;
}

void MixTiles::RemoveNoSpawnTiles() {
  engine::Tilemap* w = walls.get();
  if (!w) return;
  for (const auto& cell : w->cells())
    if (isSpawnMarker(w->getTile(cell))) w->removeTile(cell);
}

void MixTiles::CheckNearbyBlockPos(engine::Vec3i start) {
  engine::Tilemap* w = walls.get();
  removeEmpty(start);
  for (const auto& d : kNeighbours) {
    const engine::Vec3i cell = start + d;
    auto tile = w->getTile(cell);
    if (!tile || isObjectTile(tile)) removeEmpty(cell);
  }
}

void MixTiles::SetBlockAroundPlayer(engine::Vec3i start) {
  engine::Tilemap* w = walls.get();
  engine::Tilemap* g = ground.get();
  // A hero's start and its neighbours stay free, also when another start's ring
  // would reach them (starts two or three cells apart).
  auto nearTakenStart = [&](engine::Vec3i cell) {
    for (std::size_t i = 0; i < noSpawnPos.size() && static_cast<std::int32_t>(i) < numberOfPlayers; ++i) {
      const engine::Vec3i d = cell - noSpawnPos[i];
      if (std::abs(d.x) + std::abs(d.y) <= 1 && d.z == 0) return true;
    }
    return false;
  };
  for (const auto& d : kRing) {
    const std::int32_t found = FindDestructibleBlock();
    if (found < 0) return;  // the pool has no block left: the rest of the ring stays empty
    const engine::Vec3i cell = start + d;
    // The cell between start and ring plays no part: the ring goes even behind a wall.
    // A ring cell already holding a block (rings of two starts overlap) keeps it, so
    // no drawn block is lost.
    if (!g->hasTile(cell) || w->hasTile(cell) || nearTakenStart(cell)) continue;
    const auto index = static_cast<std::size_t>(found);
    w->setTile(cell, prefabTiles[index]);
    removeEmpty(cell);
    prefabTiles.erase(prefabTiles.begin() + static_cast<std::ptrdiff_t>(index));
    prefabPositions.erase(prefabPositions.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

std::int32_t MixTiles::FindDestructibleBlock() const {
  for (std::size_t i = 0; i < prefabTiles.size(); ++i) {
    const engine::GameObject* prefab = prefabTiles[i]->objectTemplate();
    if (prefab && prefab->tag == "Destructible Block") return static_cast<std::int32_t>(i);
  }
  return -1;
}

bool MixTiles::randomPosition(engine::Vec3i& cell) {
  if (emptyPositions.empty()) return false;
  random = engine::Random::range(0, static_cast<int>(emptyPositions.size()));
  cell = emptyPositions[static_cast<std::size_t>(random)];
  emptyPositions.erase(emptyPositions.begin() + random);
  return true;
}

bool MixTiles::randomPositionAwayFromStarts(engine::Vec3i& cell) {
  auto away = [&](engine::Vec3i c) {
    for (std::size_t i = 0; i < noSpawnPos.size() && static_cast<std::int32_t>(i) < numberOfPlayers; ++i)
      if (std::abs(c.x - noSpawnPos[i].x) + std::abs(c.y - noSpawnPos[i].y) < kCreatureStartDistance)
        return false;
    return true;
  };
  int room = 0;
  for (const engine::Vec3i& c : emptyPositions) room += away(c) ? 1 : 0;
  if (room == 0) return randomPosition(cell);
  // The n-th of the cells far enough, n drawn as randomPosition draws its index.
  random = engine::Random::range(0, room);
  int n = random;
  for (std::size_t i = 0; i < emptyPositions.size(); ++i) {
    if (!away(emptyPositions[i]) || n-- > 0) continue;
    cell = emptyPositions[i];
    emptyPositions.erase(emptyPositions.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return randomPosition(cell);
}

void MixTiles::removeEmpty(engine::Vec3i cell) {
  auto it = std::find(emptyPositions.begin(), emptyPositions.end(), cell);
  if (it != emptyPositions.end()) emptyPositions.erase(it);
}

}  // namespace game
