// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/physics/TileCollider.h"

#include <cstdint>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Holds a set of solid cells, z flattened to 0, and turns it into one local-space box per cell in
// collectBoxes(). Adding, removing or clearing calls shapeChanged() only when the set really
// changes; setCells() calls it regardless. A box's key comes from its cell alone, so it survives
// other edits: (1, -1) gives 0x00000001FFFFFFFF, the unsigned casts keeping a negative y out of
// x's half.
std::int64_t cellKey(Vec3i c) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x)) << 32) |
                                   static_cast<std::uint32_t>(c.y));
}
}  // namespace

void TileCollider::setCells(const std::vector<Vec3i>& solidCells, Vec2 cellSize, Vec2 origin) {
  // A NaN size fails this test too. The cells are replaced either way, so after a bad size they
  // sit on the old layout.
  if (cellSize.x > 0.0f && cellSize.y > 0.0f) {
    cellSize_ = cellSize;
    origin_ = origin;
  } else {
    log::warning("TileCollider::setCells: cell size must be positive; keeping the old layout");
  }
  cells_.clear();
  for (auto c : solidCells) cells_.insert(flat(c));
  shapeChanged();
}

void TileCollider::addCell(Vec3i cell) {
  if (cells_.insert(flat(cell)).second) shapeChanged();
}

void TileCollider::removeCell(Vec3i cell) {
  if (cells_.erase(flat(cell)) > 0) shapeChanged();
}

void TileCollider::clearCells() {
  if (cells_.empty()) return;
  cells_.clear();
  shapeChanged();
}

bool TileCollider::hasCell(Vec3i cell) const { return cells_.count(flat(cell)) > 0; }

std::vector<Vec3i> TileCollider::cells() const { return {cells_.begin(), cells_.end()}; }

Vec2 TileCollider::cellCenter(Vec3i cell) const {
  return {origin_.x + (static_cast<float>(cell.x) + 0.5f) * cellSize_.x,
          origin_.y + (static_cast<float>(cell.y) + 0.5f) * cellSize_.y};
}

void TileCollider::collectBoxes(std::vector<LocalBox>& out) const {
  out.reserve(out.size() + cells_.size());
  Vec2 half = cellSize_ * 0.5f;
  for (auto c : cells_) out.push_back({cellKey(c), cellCenter(c), half});
}

}  // namespace engine
