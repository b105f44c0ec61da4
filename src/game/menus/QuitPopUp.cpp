// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/QuitPopUp.h"

#include "engine/app/Application.h"
#include "engine/core/Trace.h"

namespace game {

// Enabling the panel hides the on-screen controls; no() hides the panel first, then shows them
// again, while yes() leaves both as they are and quits.
void QuitPopUp::onEnable() {
  if (auto* controls = screenControls.get()) controls->setActive(false);
}

void QuitPopUp::yes() {
  engine::Trace::event("quit_chosen");
  engine::app::Application::quit();
}

void QuitPopUp::no() {
  gameObject().setActive(false);
  if (auto* controls = screenControls.get()) controls->setActive(true);
}

}  // namespace game
