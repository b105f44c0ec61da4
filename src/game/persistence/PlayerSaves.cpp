// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/PlayerSaves.h"

#include "game/persistence/Session.h"

namespace game {

// Returns a reference into the session, so writing through it changes the session's own record.
PlayerData& PlayerSaves::GetFirstPlayer() { return Session::get().heroPowerUps[0]; }

PlayerData& PlayerSaves::GetSecondPlayer() { return Session::get().heroPowerUps[1]; }

bool PlayerSaves::carriesPowerUps(const PlayerData& record) {
  // One non-zero value is enough; life, points and layer are not looked at.
  return record.numberOfBombs != 0 || record.speed != 0.0f || record.explosionRange != 0;
}

}  // namespace game
