// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One frame's menu commands from the keyboard and the game pad: a step of the
// highlight (the arrow keys, W A S D, the d-pad, the left stick), choose (Enter,
// Space, pad A) and back (Escape, pad B, pad Back). The stick counts as one push
// each time it is deflected past the dead zone, as a key would, so holding it
// moves the highlight one place only.
//
// The main menu's column (MenuNavigator) and every panel (PanelNavigator) read
// their commands through this; keep one per reader, since the stick's last
// deflection is remembered per reader.
namespace game {

struct NavCommand {
  /// -1, 0 or +1 on each axis (y up: +1 is a step up).
  int x = 0;
  int y = 0;
  bool choose = false;
  bool back = false;

  bool moves() const { return x != 0 || y != 0; }
  bool any() const { return moves() || choose || back; }
};

class NavInput {
 public:
  /// This frame's commands. While the player types into a text field the letters
  /// and Space are text, so only the arrow keys, Enter, Escape and the pad count.
  NavCommand read(bool typing = false);
  /// Forgets the stick's last deflection (a reader that was idle for a while).
  void reset();

 private:
  int stickX_ = 0;
  int stickY_ = 0;
};

/// True in a frame in which any key, pad button or mouse button went down: what
/// skips a cut-scene (the level's intro card, the menu heroes' walk).
bool anyPressThisFrame();

}  // namespace game
