#include "game/player/ScreenController.h"

namespace game {

ScreenController& ScreenController::getJoystickControll() {
  // Kept for the run, like the stream holders: scenes come and go, the finger's state
  // does not.
  static ScreenController instance;
  screenController = &instance;
  return instance;
}

float ScreenController::getHorizontal() const {
  switch (direction) {
    case JoyStickDirections::LEFT:
      return -1.0f;
    case JoyStickDirections::RIGHT:
      return 1.0f;
    default:
      return 0.0f;
  }
}

float ScreenController::getVertical() const {
  switch (direction) {
    case JoyStickDirections::TOP:
      return 1.0f;
    case JoyStickDirections::BOTTOM:
      return -1.0f;
    default:
      return 0.0f;
  }
}

}  // namespace game
