// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character grid that mirrors the cells of the current campaign level, for the
// enemies' path finding: '.' free, '+' wall or other solid tile, 'B' breakable
// block, '*' bomb. Copies made for path finding also use 'P' (a hero's free cell),
// 'X' (expanded) and 'a', 'b', ... (distance to the nearest hero).
//
// One process-wide grid, built by the level builder from the walls tile map and
// replaced by the next build. Once that tile map is gone (never built, or its
// level unloaded) the grid reads as missing: WorldToMapPosition gives (0, 0, 0),
// UpdateMap does nothing and getMapWithPlayers gives nothing. Main thread only.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"
#include "engine/tilemap/Tilemap.h"

namespace game {

/// A grid of 16-bit characters indexed [x, y]: x the column, y the row, row 0 the
/// lowest row of the level. Copies are independent.
class GameMapGrid {
 public:
  GameMapGrid() = default;
  GameMapGrid(std::int32_t lengthX, std::int32_t lengthY, char16_t fill = u'.')
      : lengthX_(lengthX),
        lengthY_(lengthY),
        cells_(static_cast<std::size_t>(lengthX) * static_cast<std::size_t>(lengthY), fill) {}
  std::int32_t lengthX() const { return lengthX_; }
  std::int32_t lengthY() const { return lengthY_; }
  bool empty() const { return cells_.empty(); }
  bool contains(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < lengthX_ && y < lengthY_;
  }
  /// No bounds check; see contains().
  char16_t& operator()(std::int32_t x, std::int32_t y) { return cells_[index(x, y)]; }
  char16_t operator()(std::int32_t x, std::int32_t y) const { return cells_[index(x, y)]; }
  void fill(char16_t c) { std::fill(cells_.begin(), cells_.end(), c); }
  bool operator==(const GameMapGrid&) const = default;

 private:
  std::size_t index(std::int32_t x, std::int32_t y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(lengthY_) + static_cast<std::size_t>(y);
  }
  std::int32_t lengthX_ = 0;
  std::int32_t lengthY_ = 0;
  std::vector<char16_t> cells_;
};

class GameMap {
 public:
  using Grid = GameMapGrid;

  static inline Grid map;
  /// The tile-map cell that grid index [0, 0] stands for.
  static inline engine::Vec3i positionDifference{};
  static inline std::int32_t lengthX = 0;
  static inline std::int32_t lengthY = 0;
  /// The walls tile map the grid was built from; reads as missing once it is gone.
  static inline engine::ComponentRef<engine::Tilemap> tilemap;

  /// Builds the grid from the walls tile map and remembers `walls` in `tilemap`.
  static void BuildMap(engine::Tilemap& walls);
  /// Computes `positionDifference`, `lengthX` and `lengthY` from the tile map.
  static void GetParameters(const engine::Tilemap& walls);
  /// Sets every cell of `map` to '.'.
  static void FillEmptySpacesInMap();
  /// Writes `sign` into the cell of `map` under the world position; positions
  /// outside the grid change nothing.
  static void UpdateMap(engine::Vec2 position, char16_t sign);
  /// The same on another grid (a copy of `map`).
  static void UpdateMap(engine::Vec2 position, char16_t sign, Grid& grid);
  /// The character of `map` under a world position; nothing outside the grid or
  /// without a tile map.
  static std::optional<char16_t> cellAt(engine::Vec2 position);
  /// Grid index of the cell under a world position, as (x, y, 0); (0, 0, 0)
  /// without a tile map.
  static engine::Vec3i WorldToMapPosition(engine::Vec2 position);
  /// An independent copy of `map`.
  static Grid getMap();
  /// A copy of `map` with 'P' on every hero's cell (objects tagged "Player" in the
  /// active scene) that is free in `map`; nothing without a tile map.
  static std::optional<Grid> getMapWithPlayers();
  /// The grid as text for diagnostics: rows from the top down, each cell followed by
  /// a tab, each row by a line feed; '+', '0', 'B', 'P', 'X' wrapped in colour
  /// markup; a character 0 as a space. UTF-8.
  static std::string PrintMap();
  static std::string PrintMap(const Grid& grid);

  /// Forgets the grid and its tile map. Tests only.
  static void resetForTests();
};

}  // namespace game
