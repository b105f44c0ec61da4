// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/ScreenController.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace game {

// Finds the input service of the active scene and splits its single direction into two axis
// values. At most one axis is non-zero: LEFT gives -1 and 0, TOP gives 0 and 1, STAND gives 0 and
// 0.
ScreenController& ScreenController::getJoystickController() {
  return engine::SceneManager::activeScene().service<ScreenController>();
}

float ScreenController::getHorizontal() const {
  switch (direction) {
    case JoystickDirections::LEFT:
      return -1.0f;
    case JoystickDirections::RIGHT:
      return 1.0f;
    default:
      return 0.0f;
  }
}

float ScreenController::getVertical() const {
  switch (direction) {
    case JoystickDirections::TOP:
      return 1.0f;
    case JoystickDirections::BOTTOM:
      return -1.0f;
    default:
      return 0.0f;
  }
}

}  // namespace game
