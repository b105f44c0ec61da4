// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An axis-aligned rectangle in canvas or world units, y up.
#include "engine/core/Vec2.h"

namespace engine {

struct UiRect {
  /// Lower-left corner.
  float x = 0, y = 0;
  float width = 0, height = 0;

  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vec2 size() const { return {width, height}; }
  /// Edges count as inside, so a pointer on a shared border hits the later (topmost) of two.
  constexpr bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  /// The overlap of two rectangles (zero size when they do not overlap).
  UiRect intersect(const UiRect& o) const;
  constexpr bool operator==(const UiRect&) const = default;
};

inline UiRect UiRect::intersect(const UiRect& o) const {
  float x0 = x > o.x ? x : o.x;
  float y0 = y > o.y ? y : o.y;
  float x1 = (x + width) < (o.x + o.width) ? (x + width) : (o.x + o.width);
  float y1 = (y + height) < (o.y + o.height) ? (y + height) : (o.y + o.height);
  if (x1 < x0) x1 = x0;
  if (y1 < y0) y1 = y0;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
