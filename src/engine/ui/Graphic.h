// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Base of the UI pieces that draw something (labels, images).
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::white();
  /// Takes part in pointer hit tests (blocks what is under it).
  bool receivesPointer = true;
  /// Multiplied into color when drawn; buttons tint their graphic through it so the
  /// configured colour stays as it was set.
  Color tint = Color::white();

  Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};

}  // namespace engine
