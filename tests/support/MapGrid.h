// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a game map the way the map checks do: the file loaded with the game's tiles, a
// layer as a grid of cells, and the cells a walker reaches from a start without crossing a
// solid (grid-collider) tile.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/tilemap/TiledMap.h"
#include "engine/tilemap/TiledMapLoader.h"
#include "game/grid/PrefabTile.h"

namespace test_support {

using Cell = std::pair<int, int>;  // column, row from the top-left

/// The map at `path` with the tiles the game makes (sprites, colliders, templates).
inline engine::TiledMap loadGameMap(const std::filesystem::path& path) {
  engine::TiledMapLoader::Options options;
  options.tileFactory = &game::PrefabTile::fromTiled;
  return engine::TiledMapLoader::load(path.string(), options);
}

/// What one layer holds in each cell.
struct MapGrid {
  int width = 0, height = 0;
  std::vector<std::shared_ptr<engine::Tile>> cells;
  const engine::Tile* at(int c, int r) const { return cells[static_cast<std::size_t>(r * width + c)].get(); }
  bool solid(int c, int r) const {
    const auto* t = at(c, r);
    return t && t->colliderType == engine::TileColliderType::Grid;
  }
};

inline MapGrid layerGrid(const engine::TiledMap& map, const std::string& layer) {
  MapGrid g{map.width, map.height,
            std::vector<std::shared_ptr<engine::Tile>>(static_cast<std::size_t>(map.width * map.height))};
  for (const auto& e : map.layer(layer).tiles)
    g.cells[static_cast<std::size_t>(e.row * map.width + e.column)] = map.tile(e.gid);
  return g;
}

/// The cells reached from `start` in steps to a side, never onto a solid cell. The grid
/// must be closed by solid outer walls.
inline std::set<Cell> reachableCells(const MapGrid& grid, Cell start) {
  std::set<Cell> seen{start};
  std::deque<Cell> open{start};
  while (!open.empty()) {
    auto [c, r] = open.front();
    open.pop_front();
    for (auto [dc, dr] : {Cell{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      Cell n{c + dc, r + dr};
      if (grid.solid(n.first, n.second) || !seen.insert(n).second) continue;
      open.push_back(n);
    }
  }
  return seen;
}

}  // namespace test_support
