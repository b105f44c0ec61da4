// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws a sprite at its object's transform. Sorted by sorting layer, then
// order in layer, then y (lower is nearer) for equal orders.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer, Drawable> {
 public:
  std::shared_ptr<const Sprite> sprite;
  /// Multiplies the sprite's pixels; alpha fades it.
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  SortingLayer sortingLayer = SortingLayer::Default;
  int sortingOrder = 0;
  /// Flat-colour material: every opaque pixel is drawn in `color` (hit flashes, shadows).
  bool silhouette = false;
  /// Extra scale of the drawn sprite (after the transform's).
  Vec2 drawScale{1.0f, 1.0f};
  /// Offset of the drawn sprite from the object, in world units.
  Vec2 offset{0.0f, 0.0f};

  SortingLayer drawLayer() const override { return sortingLayer; }
  int drawOrder() const override { return sortingOrder; }
  bool wantsDraw() const override { return enabled() && sprite && sprite->image; }
  void draw(DrawContext& context) override;
  bool addDrawKey(DrawKey& key) override;
};

}  // namespace engine
