// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/ScreenButtonControl.h"

#include "game/player/ScreenController.h"

namespace game {

// Turns a finger going down into one event on the active scene's ScreenController, which press()
// looks up anew on each call instead of using the pointer stored by awake().
void ScreenButtonControl::awake() { screenController = &ScreenController::getJoystickController(); }

void ScreenButtonControl::press() const {
  if (type == BtnType::BOMB)
    ScreenController::getJoystickController().bomb.publish(1);
  else
    ScreenController::getJoystickController().bombControl.publish(1);
}

void ScreenButtonControl::onPointerDown(const engine::PointerEvent&) { press(); }

}  // namespace game
