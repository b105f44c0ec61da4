// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The knob of the on-screen joystick. It takes no pointer events itself: the control
// layer (ControlShowingButton) passes it the joystick finger's down / drag / up, so a
// second finger on the layer never moves it. It writes the direction into the shared
// ScreenController that the hero reads.
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "game/player/JoystickDirections.h"

namespace engine {
class UiPlacement;
}

namespace game {

class ScreenController;

class JoystickController : public engine::ComponentOf<JoystickController> {
 public:
  ScreenController* screenController = nullptr;
  /// The knob's own rectangle (found on the object when it wakes).
  engine::UiPlacement* position = nullptr;
  /// The joystick's centre for the current touch, logical screen units.
  engine::Vec2 startPosition;
  float startX = 0.0f;
  float startY = 0.0f;
  /// Joystick radius in logical screen units; set by the control layer.
  float radius = 150.0f;

  /// The quarter of the plane that (dx, dy) from the centre falls in. The two diagonals
  /// split the plane; on a diagonal RIGHT beats TOP, BOTTOM beats RIGHT and LEFT, and LEFT
  /// beats TOP. There is no dead zone.
  static JoystickDirections directionFor(float dx, float dy);

  /// A new touch centred at `center` (the ring's centre, or the finger with the dynamic
  /// option).
  void setCenter(engine::Vec2 center);
  /// The joystick finger moved to `finger`: sets the direction and moves the knob, which
  /// stays within `radius` of the centre.
  void drag(engine::Vec2 finger);
  /// The finger went up: the knob goes back to `ringCenter` and the direction to STAND.
  void release(engine::Vec2 ringCenter);
  /// Puts the knob on the ring's centre: anchored position (0, 0) and world position `center`.
  void recenter(engine::Vec2 center);

  void awake() override;
};

}  // namespace game
