// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/KeyboardPlacement.h"

#include "game/menus/SetPositionPanel.h"

namespace game {

void KeyboardPlacement::onSubmit() {
  if (carrying)
    putDown();
  else
    carrying = true;
}

void KeyboardPlacement::takeStep(int x, int y) {
  auto* handle = gameObject().getComponent<SavePosition>();
  const engine::Vec2 to =
      transform().position() + engine::Vec2{static_cast<float>(x), static_cast<float>(y)} * step;
  // A refused step leaves the control where it is; without a handle no limit applies.
  if (handle && !handle->acceptsMove(to)) return;
  transform().setPosition(to);
}

void KeyboardPlacement::putDown() {
  // Makes a second call, such as closing after Escape, store nothing again.
  if (!carrying) return;
  carrying = false;
  if (auto* handle = gameObject().getComponent<SavePosition>()) handle->release();
}

void KeyboardPlacement::onDisable() {
  // Closing the editor with a control in hand keeps where it was put.
  putDown();
  Selectable::onDisable();
}

}  // namespace game
