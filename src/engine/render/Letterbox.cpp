// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Fits a logical area into a window, then converts points both ways with the scale and viewport
// found here; the two conversions are inverses and must change together.
Letterbox Letterbox::fit(int windowW, int windowH, int logicalW, int logicalH, bool integerScale) {
  Letterbox box;
  box.logicalWidth = std::max(1, logicalW);
  box.logicalHeight = std::max(1, logicalH);
  float w = static_cast<float>(std::max(1, windowW));
  float h = static_cast<float>(std::max(1, windowH));
  // The smaller ratio fits both ways: 1280 x 720 in 1920 x 1200 gives min(1.5, 1.67) = 1.5, with
  // 60-pixel bars above and below.
  float scale = std::min(w / box.logicalWidth, h / box.logicalHeight);
  // Below 1 the floor would be 0, and windowToLogical() divides by the scale.
  if (integerScale && scale >= 1.0f) scale = std::floor(scale);
  box.scale = scale;
  float vw = box.logicalWidth * scale;
  float vh = box.logicalHeight * scale;
  // Whole-pixel offsets keep the bars crisp and the picture on the pixel grid.
  box.viewport = {std::floor((w - vw) / 2.0f), std::floor((h - vh) / 2.0f), vw, vh};
  return box;
}

Vec2 Letterbox::windowToLogical(float windowX, float windowY) const {
  float lx = (windowX - viewport.x) / scale;
  float ly = (windowY - viewport.y) / scale;
  return {lx, static_cast<float>(logicalHeight) - ly};
}

Vec2 Letterbox::logicalToWindow(Vec2 logical) const {
  return {viewport.x + logical.x * scale,
          viewport.y + (static_cast<float>(logicalHeight) - logical.y) * scale};
}

PixelRect Letterbox::logicalRectToWindow(float x, float y, float w, float h) const {
  // With y up, the top edge is y + h.
  Vec2 topLeft = logicalToWindow({x, y + h});
  return {topLeft.x, topLeft.y, w * scale, h * scale};
}

}  // namespace engine
