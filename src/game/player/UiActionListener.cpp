/*
 * Invokes the `click` actions as soon as a pointer goes down.
 */
#include "game/player/UiActionListener.h"

namespace game {

void UiActionListener::onPointerDown(const engine::PointerEvent&) { click.invoke(); }

}  // namespace game
