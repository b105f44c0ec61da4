// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/SaveKeys.h"

#include "game/persistence/Session.h"

namespace game {

// Builds record keys from a prefix and a hero number: with save slot "multi1", heroKey(2) gives
// "multi1/player2", or "temp/player2" on a client.
std::string SaveKeys::playerKey(std::string_view prefix, std::int32_t playerNumber) {
  return std::string(prefix) + "/player" + std::to_string(playerNumber);
}

std::int32_t SaveKeys::heroesOf(std::string_view prefix) {
  if (prefix == TEMP) return 2;
  for (std::string_view slot : MULTI_SLOTS)
    if (prefix == slot) return 2;
  return 1;
}

std::string SaveKeys::heroKey(std::int32_t playerNumber) {
  // The save slot is ignored here, so the host's records stay apart from this device's own.
  if (Session::mode() == GameModeState::CLIENT_MULTIPLAYER) return playerKey(TEMP, playerNumber);
  return playerKey(Session::get().saveSlot, playerNumber);
}

}  // namespace game
