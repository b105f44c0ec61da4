// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A control of the layout editor as a button the keys and the pad can reach:
// choosing it picks it up, the arrows then move it step by step within the same
// limits as a drag (inside the screen, not onto another control), and choosing
// it again or Escape puts it down and stores its place, as lifting a finger does.
//
// It sits beside the control's SavePosition handle, which keeps the pointer: the
// handle comes first on the object, so the mouse and fingers still drag as before.
#include "engine/ui/Selectable.h"
#include "game/menus/PanelNavigator.h"

namespace game {

class KeyboardPlacement : public engine::ComponentOf<KeyboardPlacement, engine::Selectable>,
                          public NavigationTaker {
 public:
  /// Logical screen units per step.
  float step = 20.0f;
  /// Picked up: the arrows move the control.
  bool carrying = false;

  void onSubmit() override;
  bool takesKeys() const override { return carrying; }
  void takeStep(int x, int y) override;
  void takeBack() override { putDown(); }
  void onDisable() override;

  /// Ends carrying and stores the control's place.
  void putDown();
};

}  // namespace game
