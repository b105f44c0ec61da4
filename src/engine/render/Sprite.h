// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rectangle of an Image drawn in world units.
#include <memory>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/render/Image.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<const Image> image;
  /// Pixel rectangle inside the image (x, y from the top-left).
  int x = 0, y = 0, w = 0, h = 0;
  /// How many pixels make one world unit (one grid cell).
  float pixelsPerUnit = 16.0f;
  /// Pivot in [0,1] of the rectangle, (0.5, 0.5) = centre.
  Vec2 pivot{0.5f, 0.5f};

  /// Size in world units.
  Vec2 worldSize() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
  /// Whole image as one sprite.
  static std::shared_ptr<Sprite> fromImage(std::shared_ptr<const Image> img, float ppu = 16.0f,
                                           std::string name = {}) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->w = img->width;
    s->h = img->height;
    s->image = std::move(img);
    s->pixelsPerUnit = ppu;
    return s;
  }
};

}  // namespace engine
