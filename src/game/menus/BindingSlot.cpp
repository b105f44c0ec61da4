// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/BindingSlot.h"

#include "game/menus/ControlsPanel.h"

namespace game {

// Takes keys only while its panel exists and is listening for this very slot.
bool BindingSlot::takesKeys() const {
  const ControlsPanel* p = panel.get();
  return p && p->listensFor(*this);
}

}  // namespace game
