// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/NavInput.h"

#include <cmath>

#include "engine/input/Input.h"

namespace game {

namespace {

using engine::Input;
using engine::Key;
using engine::PadButton;

// Merges keys, pad buttons and the left stick into one NavCommand per frame. deflection reduces a
// stick axis to -1, 0 or 1, push turns that held position into a single event by comparing it with
// the reader's previous one, and read combines the result with the engine's went-down queries.
// Because read updates the remembered deflection, a second call in the same frame no longer sees
// the push.
int deflection(engine::PadAxis axis) {
  const float v = Input::padAxis(axis);
  if (std::fabs(v) <= Input::kStickDeadZone) return 0;
  return v > 0.0f ? 1 : -1;
}

// A new deflection of the stick (or a change of side) is one push.
int push(int now, int& before) {
  // Readings of 0, 1, 1, -1, 0 give 0, 1, 0, -1, 0: holding and releasing are silent, while a
  // direct flip counts.
  const int pushed = (now != 0 && now != before) ? now : 0;
  before = now;
  return pushed;
}

}  // namespace

NavCommand NavInput::read(bool typing) {
  NavCommand c;
  const int stickX = push(deflection(engine::PadAxis::LeftX), stickX_);
  const int stickY = push(deflection(engine::PadAxis::LeftY), stickY_);
  const bool letters = !typing;
  const bool up = Input::getKeyDown(Key::Up) || (letters && Input::getKeyDown(Key::W)) ||
                  Input::getButtonDown(PadButton::DpadUp) || stickY > 0;
  const bool down = Input::getKeyDown(Key::Down) || (letters && Input::getKeyDown(Key::S)) ||
                    Input::getButtonDown(PadButton::DpadDown) || stickY < 0;
  const bool left = Input::getKeyDown(Key::Left) || (letters && Input::getKeyDown(Key::A)) ||
                    Input::getButtonDown(PadButton::DpadLeft) || stickX < 0;
  const bool right = Input::getKeyDown(Key::Right) || (letters && Input::getKeyDown(Key::D)) ||
                     Input::getButtonDown(PadButton::DpadRight) || stickX > 0;
  // Opposite directions in the same frame cancel to 0.
  c.y = (up ? 1 : 0) - (down ? 1 : 0);
  c.x = (right ? 1 : 0) - (left ? 1 : 0);
  // While typing, Enter belongs to the field (it ends the edit).
  c.choose = (!typing && (Input::getKeyDown(Key::Enter) || Input::getKeyDown(Key::KeypadEnter) ||
                          Input::getKeyDown(Key::Space))) ||
             Input::getButtonDown(PadButton::A);
  // Back ignores the typing flag, so Escape is reported during an edit too.
  c.back = Input::getKeyDown(Key::Escape) || Input::getButtonDown(PadButton::B) ||
           Input::getButtonDown(PadButton::Back);
  return c;
}

void NavInput::reset() {
  // A stick still held after this counts as a new push at the next read.
  stickX_ = 0;
  stickY_ = 0;
}

bool anyPressThisFrame() {
  // Stick movement is not looked at here, only presses.
  if (Input::anyKeyDown()) return true;
  for (int b = 0; b < engine::kPadButtonCount; ++b)
    if (Input::getButtonDown(b)) return true;
  for (int m = 0; m < 3; ++m)
    if (Input::getMouseButtonDown(m)) return true;
  return false;
}

}  // namespace game
