// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the on-screen controls' canvas (the touch arrows and the bomb button of the main
// menu) undrawn on a desktop until the player uses the mouse or a finger: a player at a
// keyboard is not shown buttons made for a touch screen, and one who clicks or touches
// gets them from then on.
#include "engine/core/Component.h"

namespace game {

class HiddenUntilPointer : public engine::ComponentOf<HiddenUntilPointer> {
 public:
  /// Whether a pointer was used and the controls are shown.
  bool shown() const { return shown_; }

  void awake() override;
  void update() override;

 private:
  bool shown_ = false;
};

}  // namespace game
