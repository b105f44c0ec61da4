// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture or a flat colour filling its UiPlacement's rectangle, optionally
// only partly (progress bars, fading rings).
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical };

class UiImage : public ComponentOf<UiImage, Graphic> {
 public:
  /// Null: the rectangle is filled with `color`.
  std::shared_ptr<const Sprite> sprite;
  FillMethod fillMethod = FillMethod::None;
  /// Part shown, 0..1, from the left (Horizontal) or the bottom (Vertical); with
  /// fillFromEnd, from the right or the top.
  float fillAmount = 1.0f;
  bool fillFromEnd = false;
  /// Keeps the sprite's proportions inside the rectangle (centred).
  bool preserveAspect = false;
};

}  // namespace engine
