// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a battle bot does at a cell centre, asked of the planner (game/planner) over the
// board its sight filled: in this order,
//  1. it leaves danger: standing where a blast will come, it takes the way out;
//  2. it fires its remote bomb when that catches an opponent and spares itself;
//  3. it bombs an opponent: when the opponent stands in the blast's line and range, or when
//     the bomb would leave the opponent no way out (cuts off its way) - always under the
//     bomb rule, so the bot keeps a way out itself;
//  4. it takes a power-up within a few cells;
//  5. it goes for the nearest opponent it can reach (heroes and other bots alike), to the
//     nearest cell from which a bomb would catch it;
//  6. with no opponent in reach it clears blocks towards them: it goes where a bomb breaks
//     the block on the cheapest way to an opponent and bombs there;
//  7. else it wanders.
// A step is taken only if a way out of every blast remains from the cell it leads to.
//
// The three levels:
//  - Easy reacts late (its sight gives it a delay) and sometimes misjudges a fuse (its
//    sight lengthens some), bombs only an opponent in line, and not always;
//  - Normal is the list above;
//  - Hard also traps: it bombs a corridor an opponent is coming along, and reckons that
//    a person reacts late when it judges a trap; and it uses remote bombs. (Its walker
//    also turns back mid-step, see BattleDetonaut.)
// Plain logic over the planner: no scene, no engine, so tests and the benchmark drive it
// with boards drawn by hand.
#include <cstdint>
#include <utility>
#include <vector>

#include "game/persistence/BotLevel.h"
#include "game/planner/Planner.h"

namespace game {

/// The bot as it decides.
struct BotSelf {
  planner::Cell cell;
  std::int32_t number = 0;
  float cellTime = 1.0f / 3.0f;
  /// Seconds before it acts on what it decides (Easy's slow reactions).
  float delay = 0.0f;
  std::int32_t range = 2;
  float fuse = 2.5f;
  /// A bomb slot is free.
  bool canLayBomb = true;
  /// Its bombs are remote controlled.
  bool remote = false;
  /// Index in the board's bombs of its oldest remote bomb still lying, or -1.
  int remoteBomb = -1;
  /// Seconds that remote bomb has lain.
  float remoteAge = 0.0f;
};

enum class BotGoal { Escape, Fire, Attack, Trap, PowerUp, Hunt, Dig, Wander, Wait };

const char* botGoalName(BotGoal goal);

struct BotChoice {
  /// A heading (Directions), or planner::kStay.
  int heading = planner::kStay;
  bool layBomb = false;
  bool fireRemote = false;
  BotGoal goal = BotGoal::Wait;
};

class BattleTactics {
 public:
  /// The next move of `self` on the analysed board of `planner`; `dice` is a uniform draw
  /// in [0, 1) for the levels that hesitate.
  BotChoice decide(planner::Planner& planner, const BotSelf& self, BotLevel level, float dice);

  /// Power-ups seen within this many steps are worth the detour.
  static constexpr int kPowerUpReach = 5;

 private:
  bool worthABomb(planner::Planner& planner, const BotSelf& self, BotLevel level, BotGoal& goal);
  bool safeStep(planner::Planner& planner, const BotSelf& self, int heading);
  BotChoice step(planner::Planner& planner, const BotSelf& self, int heading, BotGoal goal);

  /// The opponents' cells and the cells weighed for digging (value, board index), kept
  /// between decisions.
  std::vector<planner::Cell> sources_;
  std::vector<std::pair<int, int>> candidates_;
};

}  // namespace game
