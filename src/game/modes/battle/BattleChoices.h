// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host's choices of a battle that are not the places or the win target: which arena
// the match is played on and how well the bots play. Each is one small number, so that it
// travels to every device as is and is read back here in one place; all of them are kept in
// the session's battle settings (BattleSettings.h). Main thread only.
#include <cstddef>
#include <cstdint>

#include "game/multiplayer/battle/BattleWire.h"

namespace game {

class BattleChoices {
 public:
  /// How many arenas the game has (the names the scene's registration found; at least 1).
  static std::size_t arenaCount();
  /// The arena every device of a battle over several devices builds, as an index into the
  /// arena list; one outside the list reads as the first.
  static std::size_t sharedArena(std::size_t count);
  static void setArena(std::int32_t index);
  static std::int32_t arena();
  /// A new arena for the next match, drawn by the host from the arenas there are.
  static std::int32_t drawArena();

  /// The bots' level, 0 (the only one for now) to 9.
  static void setBotLevel(std::int32_t level);
  static std::int32_t botLevel();

  /// What the host chooses for the next match: the places (enough for every hero), the
  /// win target, a new arena and the bot level.
  static battlewire::Settings forNextMatch(int heroes);
  /// The host's choices taken into this device's battle.
  static void takeFromHost(const battlewire::Settings& settings);
};

}  // namespace game
