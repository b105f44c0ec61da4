// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text on a canvas, drawn inside its UiPlacement's rectangle.
#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Label : public ComponentOf<Label, Graphic> {
 public:
  Label() { receivesPointer = false; }  // text rarely takes pointers; the button behind it does
  std::string text;
  /// Line height in canvas units.
  float fontSize = 32.0f;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
  /// Breaks lines at spaces to fit the rectangle's width ('\n' always breaks).
  bool wordWrap = false;
};

}  // namespace engine
