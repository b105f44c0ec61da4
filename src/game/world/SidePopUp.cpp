// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/world/SidePopUp.h"

#include "engine/core/Log.h"

namespace game {

// Hands the notice to the handler when one is set; otherwise just the text is logged, and duration
// and picture are dropped.
void SidePopUp::show(const std::string& text, int milliseconds, ToastImage image) {
  if (handler) {
    handler(text, milliseconds, image);
    return;
  }
  engine::log::debug("side pop-up (no panel): " + text);
}

}  // namespace game
