// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Per-frame input state: keyboard, game pads, pointers (mouse and touch) and
// typed text. The platform layer (or a test, or an input script) feeds events
// through the inject* calls; game code reads the state during the frame.
//
// Edges (getKeyDown, getKeyUp, a touch's Began/Ended phase) are true during
// exactly one frame: from the injection until the next beginFrame(). A key
// pressed and released within one frame reports both edges and is not held.
//
// Pointer positions are in logical screen units (the fixed logical resolution,
// see render/Letterbox.h), origin at the bottom-left corner, y up.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"

namespace engine {

/// Game-pad buttons by the numbers the game uses (0 = A, 1 = B, 8 = Back, 9 = Start).
enum class PadButton : int {
  A = 0,
  B = 1,
  X = 2,
  Y = 3,
  LeftShoulder = 4,
  RightShoulder = 5,
  Back = 8,
  Start = 9,
  LeftStick = 10,
  RightStick = 11,
  DpadUp = 12,
  DpadDown = 13,
  DpadLeft = 14,
  DpadRight = 15,
};
inline constexpr int kPadButtonCount = 16;

enum class PadAxis : int { LeftX = 0, LeftY = 1, RightX = 2, RightY = 3 };
inline constexpr int kPadAxisCount = 4;

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger (the mouse's left button is finger 0).
struct Touch {
  int fingerId = 0;
  /// Logical screen units, bottom-left origin.
  Vec2 position;
  /// Movement since the previous frame.
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Down, Move, Up };

/// A pointer change in the order it happened during this frame (the UI reads these,
/// so a press and release inside one frame still makes a click).
struct PointerInput {
  int pointerId = 0;
  Vec2 position;
  PointerAction action = PointerAction::Move;
};

class Input {
 public:
  /// The mouse (left button) is this finger.
  static constexpr int kMousePointerId = 0;
  /// Stick deflection beyond which a raw axis reads -1 or +1.
  static constexpr float kStickDeadZone = 0.5f;

  /// Clears this frame's edges, text and wheel; ended touches go away. Called once at
  /// the start of every frame, before the frame's events are injected.
  static void beginFrame();
  /// Forgets everything, including held keys (tests; losing window focus).
  static void reset();

  // ---- Keyboard ----
  static bool getKey(Key key);
  static bool getKeyDown(Key key);
  static bool getKeyUp(Key key);
  /// True while any key is held.
  static bool anyKey();
  /// True in the frame any key went down.
  static bool anyKeyDown();

  // ---- Game pads (every connected pad counts) ----
  /// `button` uses the game's numbering (PadButton values).
  static bool getButton(int button);
  static bool getButtonDown(int button);
  static bool getButtonUp(int button);
  static bool getButton(PadButton b) { return getButton(static_cast<int>(b)); }
  static bool getButtonDown(PadButton b) { return getButtonDown(static_cast<int>(b)); }
  static bool getButtonUp(PadButton b) { return getButtonUp(static_cast<int>(b)); }
  /// Stick position in [-1, 1] (y up) of the pad deflected furthest.
  static float padAxis(PadAxis axis);
  /// Number of game pads the platform reported as connected.
  static int padCount();

  // ---- One game pad at a time (local multi-player: each player holds a pad) ----
  /// The pads known now, in the order they were connected; pads that only ever sent
  /// input (scripts, tests) follow in id order.
  static std::vector<int> padIds();
  /// Of those, the pads the platform connected, in connection order (a recording keeps it).
  static const std::vector<int>& connectedPadIds();
  static bool getPadButton(int pad, int button);
  static bool getPadButtonDown(int pad, int button);
  /// Stick position of that pad alone, in [-1, 1] (y up); 0 for an unknown pad.
  static float padAxis(int pad, PadAxis axis);

  /// "Horizontal" (left -1, right +1) or "Vertical" (down -1, up +1): -1, 0 or +1 from the
  /// arrow keys, WASD, the d-pad and the left stick; when sources disagree the keyboard wins,
  /// then the d-pad. Any other name reads 0.
  static float getAxisRaw(std::string_view name);

  // ---- Pointers ----
  /// Fingers down this frame, plus those lifted this frame (phase Ended).
  static int touchCount();
  /// Touch `index` in [0, touchCount()), in order of finger id.
  static Touch getTouch(int index);
  /// Last known mouse position (also while no button is held).
  static Vec2 mousePosition();
  /// 0 = left (finger 0), 1 = right, 2 = middle.
  static bool getMouseButton(int button);
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  /// Wheel movement this frame (y > 0: away from the player).
  static Vec2 mouseScrollDelta();
  /// Pointer changes of this frame, in order.
  static const std::vector<PointerInput>& pointerEvents();

  // ---- Text ----
  /// UTF-8 text typed this frame.
  static const std::string& inputString();
  /// Asks the platform to deliver typed text (an input field has focus) or to stop.
  static void setTextInputActive(bool active);
  static bool textInputActive();
  /// Called by the platform layer when text input should start or stop.
  static void setTextInputHook(std::function<void(bool active)> hook);

  // ---- Injection (platform layer, scripts, tests) ----
  static void injectKey(Key key, bool down);
  static void injectPadButton(int button, bool down, int pad = 0);
  static void injectPadAxis(PadAxis axis, float value, int pad = 0);
  /// A pad went away: its held buttons are released (with up edges) and its axes centre.
  static void removePad(int pad);
  /// The platform's count of connected pads.
  static void setPadCount(int count);
  /// The platform connected (true) or lost (false) the pad `pad`; keeps padIds() in
  /// connection order.
  static void setPadConnected(int pad, bool connected);
  /// A pointer goes down, moves or goes up at `position` (logical units, bottom-left origin).
  /// Pointer kMousePointerId also drives mouse button 0 and the mouse position.
  static void injectPointer(int pointerId, Vec2 position, PointerAction action);
  /// Mouse buttons other than the left one (the left one is pointer 0).
  static void injectMouseButton(int button, bool down);
  /// Moves the mouse without a press (hover).
  static void injectMouseMove(Vec2 position);
  static void injectScroll(Vec2 delta);
  static void injectText(std::string_view utf8);
};

}  // namespace engine
