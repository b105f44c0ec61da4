// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fitting the fixed logical resolution into a window of any size: the largest
// scale that shows all of it, centred, with bars on the two sides that are left
// over. Drawing uses window pixels; input maps window pixels back.
#include "engine/core/Vec2.h"

namespace engine {

/// A rectangle in window pixels, origin top-left, y down.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

struct Letterbox {
  int logicalWidth = 1;
  int logicalHeight = 1;
  /// Window pixels per logical unit.
  float scale = 1.0f;
  /// Where the logical area sits in the window (window pixels).
  PixelRect viewport;

  /// Fits `logicalW` x `logicalH` into a `windowW` x `windowH` window. With `integerScale`
  /// the scale is rounded down to a whole number when the window is big enough for 1:1,
  /// which keeps every source pixel the same size.
  static Letterbox fit(int windowW, int windowH, int logicalW, int logicalH, bool integerScale = false);

  /// Window pixel (top-left origin) to logical units (bottom-left origin, y up). Points in
  /// the bars map outside [0, logical size].
  Vec2 windowToLogical(float windowX, float windowY) const;
  /// Logical units (bottom-left origin) to window pixels (top-left origin).
  Vec2 logicalToWindow(Vec2 logical) const;
  /// A rectangle of logical units (x, y = bottom-left corner) in window pixels.
  PixelRect logicalRectToWindow(float x, float y, float w, float h) const;
};

}  // namespace engine
