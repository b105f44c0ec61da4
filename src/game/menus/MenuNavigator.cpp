// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/MenuNavigator.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {

using engine::Input;
using engine::PadButton;

MenuNavigator::Keys MenuNavigator::readKeys(float joystickVertical) {
  // Any change of value, even a return to 0, arms the joystick for another move. Held at -1 it
  // steps once; -1, 0, -1 steps twice.
  if (joystickVertical != direction) {
    direction = joystickVertical;
    isChanged = false;
  }
  const NavCommand c = keys_.read();
  const bool joystickDown = direction == -1.0f && !isChanged;
  const bool joystickUp = direction == 1.0f && !isChanged;
  const bool down = c.y < 0 || Input::getButtonDown(PadButton::Start) || joystickDown;
  const bool up = c.y > 0 || Input::getButtonDown(PadButton::Back) || joystickUp;
  Keys k;
  if (down || up) isChanged = true;
  // Down and up in the same frame cancel out to 0, yet still use up the joystick's push.
  k.step = (down ? 1 : 0) - (up ? 1 : 0);
  k.choose = c.choose;
  // Pad Back moves up in this column, so only Escape and B go back.
  k.back = Input::getKeyDown(engine::Key::Escape) || Input::getButtonDown(PadButton::B);
  return k;
}

MenuNavigator::Pointer MenuNavigator::readPointer(const std::vector<MenuRowArea>& rows,
                                                  const engine::Camera& camera,
                                                  const std::function<bool(engine::Vec2)>& overOtherUi) {
  Pointer p;
  const engine::Vec2 m = Input::mousePosition();
  const bool first = !mouseSeen_;
  mouseSeen_ = true;
  const bool moved = !first && m != lastMouse_;
  // Stored before the early returns, so movement over another control is not reported later as
  // movement over a row.
  lastMouse_ = m;
  const bool click = Input::getMouseButtonDown(0);
  if (!moved && !click) return p;
  if (overOtherUi && overOtherUi(m)) return p;
  const engine::Vec2 world = camera.screenToWorldPoint(m);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const MenuRowArea& r = rows[k];
    // A row centred at y -1.5 covers -2.0 to -1.0, edges included; where rows touch, the first in
    // the list wins.
    if (std::fabs(world.x - r.centre.x) > r.width / 2.0f || std::fabs(world.y - r.centre.y) > 0.5f) continue;
    p.row = static_cast<int>(k);
    p.click = click;
    return p;
  }
  return p;
}

// With `mouseSeen_` cleared, the next readPointer() only notes the position, so movement made
// meanwhile does not shift the highlight.
void MenuNavigator::reset() {
  keys_.reset();
  mouseSeen_ = false;
}

}  // namespace game
