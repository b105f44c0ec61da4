// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/streams/GameModeStream.h"

namespace game {

// Puts the shared mode values back to the defaults they are declared with.
void GameModeStream::resetForTests() {
  battleWins.clear();
  GameMode = GameModeState::SINGLEPLAYER;
  freeId = 0;
  saveMode = "single";
}

}  // namespace game
