/*
 * Puts the shared game mode state back to its starting values.
 */
#include "game/persistence/GameModeStream.h"

namespace game {

void GameModeStream::resetForTests() {
  battleWins.clear();
  GameMode = GameModeState::SINGLEPLAYER;
  freeId = 0;
  saveMode = "single";
}

}  // namespace game
