// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/persistence/PlayerData.h"

namespace game {

// The power-ups of the current level for hero 1 and hero 2, kept apart from the stored
// records until the level is passed. Never stored; they are part of the session, so they
// outlive the level's scene. Main thread only.
class PlayerSaves {
 public:
  /// Hero 1's record, empty until a hero writes it.
  static PlayerData& GetFirstPlayer();
  /// Hero 2's record, empty until a hero writes it.
  static PlayerData& GetSecondPlayer();
  /// Whether a hero has written `record` (an empty one holds no bombs, no speed and no
  /// reach: copying it would leave a stored record play cannot use).
  static bool carriesPowerUps(const PlayerData& record);
};

}  // namespace game
