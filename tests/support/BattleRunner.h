// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Headless battle matches for the tests and tools/battle-run: the real scene "Battle" on the
// game's arenas, each match from a fresh engine with its own seed, stepped as the game steps
// frames, until the match is won or drawn. A human place is left idle (nobody presses a
// key), so the bots' play alone decides.
#include <cstdint>
#include <string>
#include <vector>

#include "game/persistence/BotLevel.h"

namespace test_support {

struct BattleRunOptions {
  std::int32_t players = 4;
  /// Idle heroes in the first places; 0: bots alone.
  std::int32_t humans = 0;
  game::BotLevel level = game::BotLevel::NORMAL;
  std::uint32_t seed = 1;
  /// Seconds of play after which the run gives up.
  float maxSeconds = 600.0f;
  /// Prints every trace event of the match.
  bool printEvents = false;
};

struct BattleKill {
  std::int32_t player = 0;
  /// Whose blast it was (0: unknown).
  std::int32_t by = 0;
  bool hero = false;
  float seconds = 0.0f;
};

struct BattleRunResult {
  bool ended = false;
  /// 0 for a draw.
  std::int32_t winner = 0;
  /// Seconds of play from GAMEPLAY to the verdict.
  float seconds = 0.0f;
  std::vector<BattleKill> kills;
  std::int32_t bombsLaid = 0;
  std::string arena;
};

/// Plays one match. `levelsFolder` is the folder holding "battle/".
BattleRunResult runBattleMatch(const BattleRunOptions& options, const std::string& levelsFolder);

}  // namespace test_support
