// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared on-screen input state. The joystick knob and the arrow buttons write
// `direction`; the hero (Player, every frame) and the main menu read it through
// getHorizontal()/getVertical(). The bomb and fire buttons publish on the two static
// event streams, to which the hero (plant / fire) and the main menu (`bomb`) subscribe.
// Main thread only.
#include <cstdint>

#include "engine/rx/EventStream.h"
#include "game/player/JoystickDirections.h"

namespace game {

class ScreenController {
 public:
  /// The pressed direction; survives scene changes, reset by every finger-up.
  JoystickDirections direction = JoystickDirections::STAND;

  /// Each press of the bomb button publishes 1.
  static inline engine::rx::EventStream<std::int32_t> bomb;
  /// Each press of the fire (remote-control) button publishes 1.
  static inline engine::rx::EventStream<std::int32_t> bombControl;

  /// The shared instance, made by getJoystickController() on first use; null before.
  static inline ScreenController* screenController = nullptr;
  /// The shared instance, made on first use; lives for the whole run.
  static ScreenController& getJoystickController();

  /// -1 for LEFT, +1 for RIGHT, 0 otherwise.
  float getHorizontal() const;
  /// +1 for TOP, -1 for BOTTOM, 0 otherwise.
  float getVertical() const;
};

}  // namespace game
