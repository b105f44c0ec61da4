// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/UiActionListener.h"

namespace game {

void UiActionListener::onPointerDown(const engine::PointerEvent&) { click.invoke(); }

}  // namespace game
