// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One of the four on-screen arrow buttons (control type BUTTONS, and the menu). A finger
// going down on an arrow steers that way; a dragging finger steers by whichever arrow it
// is over, so it may slide from arrow to arrow; leaving every arrow or lifting stops.
// The control layer forwards its own drags to dragOver() as well.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"
#include "game/player/ArrowType.h"
#include "game/player/JoystickDirections.h"

namespace engine {
class UiImage;
}

namespace game {

class ScreenController;

class ScreenArrowsController : public engine::ComponentOf<ScreenArrowsController>,
                               public engine::PointerHandler {
 public:
  ArrowType arrowType = ArrowType::UP;
  ScreenController* screenController = nullptr;
  /// The arrow's picture (found on the object when it wakes).
  engine::UiImage* image = nullptr;

  /// The direction an arrow of this type steers.
  static JoystickDirections directionOf(ArrowType type);
  /// What a drag over `screenPosition` does: the arrow under it steers (and turns grey),
  /// anything else stops the hero. All other arrows turn white with alpha 0.5.
  static void dragOver(engine::Vec2 screenPosition);
  /// Finger up: STAND, every arrow white with alpha 0.5.
  static void releaseAll();

  /// This arrow pressed: steers its way and turns grey.
  void press();

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onDrag(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;

 private:
  static void whitenAll();
};

}  // namespace game
