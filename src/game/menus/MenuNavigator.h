// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the player moves the main menu's highlight and chooses a row: the keys, the
// game pad, the on-screen joystick or arrows, and the mouse. It only reads input
// and says what the player asked for; MainMenu (its owner) decides whether the
// highlight may move or a row may be chosen now.
//
//   down:   down arrow, S, pad Start (9), d-pad down, stick down, on-screen -1
//   up:     up arrow, W, pad Back (8), d-pad up, stick up, on-screen +1
//   choose: Space, Enter, pad A (0)
//   back:   Escape, pad B (1)
//
// The on-screen joystick moves the highlight once per push: a value held at -1
// moves it one row, and again only after the value changed. The mouse points at
// a row when it moves over it or clicks it; where it merely rests when the menu
// opens is no choice of the player's.
#include <functional>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/ui/NavInput.h"

namespace engine {
class Camera;
}

namespace game {

/// A button of the column, in world units: its centre and width (rows are one
/// unit high).
struct MenuRowArea {
  engine::Vec2 centre;
  float width = 0.0f;
};

class MenuNavigator {
 public:
  /// Last vertical value of the on-screen joystick, and whether it has already
  /// moved the highlight.
  float direction = 0.0f;
  bool isChanged = false;

  struct Keys {
    /// +1 one row down, -1 one row up, 0 none.
    int step = 0;
    bool choose = false;
    bool back = false;
  };
  /// This frame's keys, pad and on-screen joystick (`joystickVertical`: +1 up,
  /// -1 down, 0 let go).
  Keys readKeys(float joystickVertical);

  struct Pointer {
    /// The row under the mouse when it moved or clicked, -1 for none.
    int row = -1;
    /// The left button went down over that row.
    bool click = false;
  };
  /// The row the mouse points at this frame. `overOtherUi` says whether a control
  /// or a panel lies under a screen point: the pointer is theirs there.
  Pointer readPointer(const std::vector<MenuRowArea>& rows, const engine::Camera& camera,
                      const std::function<bool(engine::Vec2)>& overOtherUi);

  /// Forgets the held joystick, stick and mouse (the menu was covered a while).
  void reset();

 private:
  NavInput keys_;
  engine::Vec2 lastMouse_{};
  bool mouseSeen_ = false;
};

}  // namespace game
