// What the hero of this device tells the other devices: where it walks, and (from the other
// operations) its bombs and hits. The mirror's side is RemotePlayer.cpp.
#include "engine/core/Time.h"
#include "game/multiplayer/DetonautDTO.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/player/Player.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/GameModeStream.h"
#include "game/streams/ServerStateStream.h"

namespace game {

bool Player::isTwoDeviceGame() const { return GameModeStream::GameMode != GameModeState::SINGLEPLAYER; }

void Player::sendToPeer(const DetonautDTO& message) const {
  // In a battle of several devices every message names the hero's place.
  if (BattleSession::active()) {
    BattleSession::sendFromHero(playerNumber, message);
    return;
  }
  if (GameModeStream::GameMode == GameModeState::SERVER_MULTIPLAYER)
    ServerStateStream::send(message);
  else if (GameModeStream::GameMode == GameModeState::CLIENT_MULTIPLAYER)
    ClientStateStream::send(message);
}

void Player::sendMovement() {
  if (!isTheMainPlayer) return;
  timeToSend += engine::Time::deltaTime();
  const engine::Vec2 p = transform().position();
  if (direction == tempDirection && engine::Vec2::distance(p, tempPosition) < distanceToSend &&
      timeToSend <= 1.0f)
    return;
  if (isTwoDeviceGame())
    sendToPeer(DetonautDTO(encodeMovementInfo(MovementInfo{p, static_cast<std::int32_t>(direction), 0}),
                           GameInfo::PLAYER_MOVE));
  tempDirection = direction;
  tempPosition = p;
  timeToSend = 0.0f;
}

}  // namespace game
