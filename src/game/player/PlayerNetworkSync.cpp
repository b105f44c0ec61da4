// SPDX-License-Identifier: GPL-3.0-or-later
// What the hero of this device tells the other devices: where it walks, and (from the other
// operations) its bombs and hits. The mirror's side is RemotePlayer.cpp.
#include <cmath>

#include "engine/core/Time.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/persistence/Session.h"
#include "game/player/Player.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/ServerStateStream.h"

namespace game {

bool Player::isTwoDeviceGame() const { return Session::mode() != GameModeState::SINGLEPLAYER; }

void Player::sendToPeer(const DetonautDTO& message) const {
  // In a battle of several devices every message names the hero's place.
  if (BattleSession::active()) {
    BattleSession::sendFromHero(playerNumber, message);
    return;
  }
  if (Session::mode() == GameModeState::SERVER_MULTIPLAYER)
    ServerStateStream::send(message);
  else if (Session::mode() == GameModeState::CLIENT_MULTIPLAYER)
    ClientStateStream::send(message);
}

Directions Player::headingToSend() const {
  // The side a hero faces turns in the physics step after the key: for that first frame
  // `direction` still shows the old side, while the hero already walks to the new one.
  if (BattleSession::active() && vertical == 0.0f && std::abs(horizontal) == 1.0f &&
      (direction == Directions::LEFT || direction == Directions::RIGHT))
    return horizontal < 0.0f ? Directions::LEFT : Directions::RIGHT;
  return direction;
}

void Player::sendMovement() {
  if (!isTheMainPlayer) return;
  timeToSend += engine::Time::deltaTime();
  const engine::Vec2 p = transform().position();
  const Directions heading = headingToSend();
  if (heading == tempDirection && engine::Vec2::distance(p, tempPosition) < distanceToSend &&
      timeToSend <= 1.0f)
    return;
  if (isTwoDeviceGame())
    sendToPeer(DetonautDTO(encodeMovementInfo(MovementInfo{p, static_cast<std::int32_t>(heading), 0}),
                           GameInfo::PLAYER_MOVE));
  tempDirection = heading;
  tempPosition = p;
  timeToSend = 0.0f;
}

}  // namespace game
