// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/BattleSettings.h"

#include <algorithm>

namespace game {

// Bounds the number of people by the places and steps the arena choice through the known names.
std::int32_t BattleSettings::humansInRange() const {
  return std::clamp(humans, 0, std::max(1, numberOfPlayers));
}

void BattleSettings::chooseNextArena() {
  const auto at = std::find(arenaNames.begin(), arenaNames.end(), chosenArena);
  // With arenas A and B the choice goes empty, A, B, empty; an unknown name goes to A.
  if (chosenArena.empty() || at == arenaNames.end())
    chosenArena = arenaNames.empty() ? std::string() : arenaNames.front();
  else
    chosenArena = at + 1 == arenaNames.end() ? std::string() : *(at + 1);
}

}  // namespace game
