// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An integer box of tile-map cells: `min` is the lowest corner cell, `size` the
// extent along each axis. Upper limits (xMax, ...) are exclusive.
#include "engine/core/Vec2.h"

namespace engine {

struct CellBounds {
  Vec3i min{};
  Vec3i size{};

  constexpr int xMin() const { return min.x; }
  constexpr int yMin() const { return min.y; }
  constexpr int zMin() const { return min.z; }
  /// One past the last column / row / layer.
  constexpr int xMax() const { return min.x + size.x; }
  constexpr int yMax() const { return min.y + size.y; }
  constexpr int zMax() const { return min.z + size.z; }
  constexpr Vec3i max() const { return min + size; }
  constexpr bool empty() const { return size.x <= 0 || size.y <= 0 || size.z <= 0; }
  constexpr bool contains(Vec3i c) const {
    return c.x >= xMin() && c.x < xMax() && c.y >= yMin() && c.y < yMax() && c.z >= zMin() && c.z < zMax();
  }
  constexpr bool operator==(const CellBounds&) const = default;
};

}  // namespace engine
