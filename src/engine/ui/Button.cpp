// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Button.h"

namespace engine {

void Button::press() {
  // Clicks and submits both end up here, so a non-interactable button ignores either one.
  if (!isInteractable()) return;
  onClick.invoke();
}

void Button::onPointerClick(const PointerEvent&) { press(); }

}  // namespace engine
