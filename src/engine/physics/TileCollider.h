// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A static collider made of grid cells, for tile maps: one box per solid cell.
//
// Cell (x, y) covers the box from origin + (x * cellSize.x, y * cellSize.y) to
// origin + ((x + 1) * cellSize.x, (y + 1) * cellSize.y) in the object's local
// space, so with the defaults cell (2, 3) is the unit box centred at (2.5, 3.5).
// The z of a cell is not used (cells differing only in z are one cell).
//
// The tile map keeps it in step with its solid tiles: setCells() once when the
// map is built, then addCell() / removeCell() as tiles are placed or broken.
// Changing one cell leaves the contacts of the other cells alone, so a hero
// touching a wall is not told again when a block elsewhere breaks. Trigger and
// collision calls name this component as the collider, whichever cell was met.
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/physics/Collider.h"

namespace engine {

class TileCollider : public ComponentOf<TileCollider, Collider> {
 public:
  /// Replaces every cell and the grid layout. `cellSize` must be positive on both
  /// axes (a bad size keeps the old layout and logs a warning).
  void setCells(const std::vector<Vec3i>& solidCells, Vec2 cellSize = {1.0f, 1.0f}, Vec2 origin = {});
  /// Makes `cell` solid; no change when it already is.
  void addCell(Vec3i cell);
  /// Makes `cell` free; no change when it already is.
  void removeCell(Vec3i cell);
  void clearCells();
  bool hasCell(Vec3i cell) const;
  std::size_t cellCount() const { return cells_.size(); }
  /// The solid cells, in no particular order (z is 0).
  std::vector<Vec3i> cells() const;

  Vec2 cellSize() const { return cellSize_; }
  Vec2 origin() const { return origin_; }
  /// Local-space centre of a cell.
  Vec2 cellCenter(Vec3i cell) const;

  void collectBoxes(std::vector<LocalBox>& out) const override;

 private:
  static Vec3i flat(Vec3i c) { return {c.x, c.y, 0}; }
  std::unordered_set<Vec3i, Vec3iHash> cells_;
  Vec2 cellSize_{1.0f, 1.0f};
  Vec2 origin_{};
};

}  // namespace engine
