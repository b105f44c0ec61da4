// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a battle game is played with, as the battle screens chose it and the battle scene's
// registration found it: kept in the session, so it outlives the matches' scenes. Local to
// each device and never sent as it is: over several devices the host sends its own choices
// of a match (the places, the win target, the arena and the bot level), which the joining
// device takes into these.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct BattleSettings {
  /// Places in a match: 2, 3 or 4.
  std::int32_t numberOfPlayers = 2;
  /// Wins that end the battle game: 1 to 4.
  std::int32_t wins = 2;
  /// People at this computer (single device only): places 0 .. humans - 1 are heroes.
  /// None: the bots play among themselves, to be watched.
  std::int32_t humans = 1;
  /// The arena chosen on the battle screen; empty: a random one each match.
  std::string chosenArena;
  /// The arenas there are, by name (the battle scene's registration fills it).
  std::vector<std::string> arenaNames;
  /// The arena of a battle over several devices, as an index into the arena list.
  std::int32_t sharedArena = 0;
  /// The bots' level of a battle over several devices, 0 to 9.
  std::int32_t botLevel = 0;

  /// `humans`, kept between 0 and `numberOfPlayers` (at least 1 place).
  std::int32_t humansInRange() const;
  /// The next choice after `chosenArena`: each arena in turn, then random again.
  void chooseNextArena();
};

}  // namespace game
