// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/HiddenUntilPointer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace game {

// Disables the canvas on waking, then checks each frame for a mouse press or a touch. The first
// one enables the canvas and sets the flag that makes later updates return at once.
void HiddenUntilPointer::awake() {
  if (auto* canvas = gameObject().getComponent<engine::Canvas>()) canvas->setEnabled(false);
}

void HiddenUntilPointer::update() {
  if (shown_) return;
  const bool pointer = engine::Input::getMouseButtonDown(0) || engine::Input::touchCount() > 0;
  if (!pointer) return;
  shown_ = true;
  if (auto* canvas = gameObject().getComponent<engine::Canvas>()) canvas->setEnabled(true);
}

}  // namespace game
