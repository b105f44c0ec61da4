// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character grid that mirrors the cells of a campaign level, for the enemies' path
// finding: '.' free, '+' wall or other solid tile, 'B' breakable block, '*' bomb. Copies
// made for path finding also use 'P' (a hero's free cell), 'X' (expanded) and 'a', 'b', ...
// (distance to the nearest hero).
//
// The grid belongs to the level's scene (a scene service): the level builder builds it
// from the walls tile map, and it goes with the scene. Until it is built, or once that
// tile map is gone, the grid reads as missing: WorldToMapPosition gives (0, 0, 0),
// UpdateMap does nothing and getMapWithPlayers gives nothing. The static calls act on the
// running scene's grid, for callers that have no scene at hand. Main thread only.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneService.h"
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

class GameMap : public engine::SceneService {
 public:
  using Grid = GameMapGrid;

  explicit GameMap(engine::Scene&) {}
  /// The grid of `scene`, empty until it is built.
  static GameMap& of(engine::Scene& scene);
  /// The grid of the running scene.
  static GameMap& active();

  Grid map;
  /// The tile-map cell that grid index [0, 0] stands for.
  engine::Vec3i positionDifference{};
  std::int32_t lengthX = 0;
  std::int32_t lengthY = 0;
  /// The walls tile map the grid was built from; reads as missing once it is gone.
  engine::ComponentRef<engine::Tilemap> tilemap;
  /// World positions of the first and the last tile of the level builder's scan (lowest
  /// row leftmost, highest row rightmost); teleporting bosses draw their targets between.
  engine::Vec2 min{};
  engine::Vec2 max{};

  /// Builds the grid of the scene `walls` lies in from the walls tile map and remembers
  /// `walls` in `tilemap`.
  static void BuildMap(engine::Tilemap& walls);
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
  /// grid's scene) that is free in `map`; nothing without a tile map.
  static std::optional<Grid> getMapWithPlayers();
  /// The grid as text for diagnostics: rows from the top down, each cell followed by
  /// a tab, each row by a line feed; '+', '0', 'B', 'P', 'X' wrapped in colour
  /// markup; a character 0 as a space. UTF-8.
  static std::string PrintMap();
  static std::string PrintMap(const Grid& grid);

 private:
  /// Computes `positionDifference`, `lengthX` and `lengthY` from the tile map.
  void GetParameters(const engine::Tilemap& walls);
  void build(engine::Tilemap& walls);
  /// Grid index of a world position on the remembered tile map; false without one.
  bool indexOf(engine::Vec2 position, engine::Vec3i& index) const;
  bool insideGrid(const engine::Vec3i& i, const Grid& grid) const;
  void update(engine::Vec2 position, char16_t sign, Grid& grid) const;
};

}  // namespace game
