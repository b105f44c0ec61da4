// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/ScreenController.h"

namespace game {

ScreenController& ScreenController::getJoystickController() {
  // Kept for the run, like the stream holders: scenes come and go, the finger's state
  // does not.
  static ScreenController instance;
  screenController = &instance;
  return instance;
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
