// SPDX-License-Identifier: GPL-3.0-or-later
// The hero reads its seat's controls, or the bound keys and pads and the on-screen stick,
// into the heading and the bomb actions of this frame.
#include "game/player/BoundInput.h"
#include "game/player/Player.h"
#include "game/player/SceneLinks.h"
#include "game/player/ScreenController.h"
#include "game/streams/DetonautDTO.h"

namespace game {

void Player::readInput() {
  if (seat > 0) {
    const links::SeatControls own = links::seatControls(seat);
    horizontal = own.horizontal;
    vertical = own.vertical;
    if (seat == 1 && joystick && joystick->direction != JoystickDirections::STAND) {
      horizontal = joystick->getHorizontal();
      vertical = joystick->getVertical();
    }
    if (own.plant) PlantTheBomb();
    if (own.fire && isBombControl) ControlExplode();
    return;
  }
  // The keys and pad buttons the player bound to the hero.
  const BoundControls bound = BoundInput::hero();
  horizontal = static_cast<float>(bound.horizontal);
  vertical = static_cast<float>(bound.vertical);
  if (joystick && joystick->direction != JoystickDirections::STAND) {
    horizontal = joystick->getHorizontal();
    vertical = joystick->getVertical();
  }
  if (bound.plant) PlantTheBomb();
  if (bound.fire && isBombControl) {
    if (isTwoDeviceGame()) sendToPeer(DetonautDTO(GameInfo::BOMB_EXPLOSION));
    ControlExplode();
  }
}

}  // namespace game
