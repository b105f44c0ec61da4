// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An axis-aligned box in world units.
#include "engine/core/Vec2.h"

namespace engine {

struct Bounds {
  Vec2 min;
  Vec2 max;

  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  /// Half the size.
  Vec2 extents() const { return size() * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
