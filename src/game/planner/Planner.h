// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one planner behind every computer player (the battle bots, the campaign's
// autoplayer): fill its board with what the player sees, analyse it, then ask.
//
//  - danger(): when and where every blast will burn (DangerMap);
//  - routesFrom(): the nearest safe ways to every cell (RouteSearch), for the nearest
//    opponent, power-up or block;
//  - escape(): the way out of every blast coming (EscapeSearch); `pick` chooses among
//    equally near refuges;
//  - mayLay(): the bomb rule. A bomb is laid only where, with it on the board and every
//    bomb it would set off, an escape remains that keeps out of every blast until the
//    last of them is over;
//  - wouldTrap(): whether a bomb would leave an opponent no such escape.
//
// The planner keeps everything it works with: after the first questions on a board of a
// given size it allocates nothing, so a player may ask every frame.
#include "game/planner/Board.h"
#include "game/planner/DangerMap.h"
#include "game/planner/EscapeSearch.h"
#include "game/planner/Mover.h"
#include "game/planner/RouteSearch.h"

namespace game::planner {

class Planner {
 public:
  Board& board() { return board_; }
  const Board& board() const { return board_; }

  /// Builds the danger map of the board as it is filled now.
  void analyse(const DangerTiming& timing = {});
  const DangerMap& danger() const { return danger_; }

  /// The way out of the blasts coming, from the analysed board; found, with kStay, for a
  /// walker safe where it is.
  Escape escape(const Mover& mover, float pick = 0.0f);
  /// Safe ways from `mover` to every cell within `maxSteps`.
  const RouteSearch& routesFrom(const Mover& mover, int maxSteps = 1 << 14);
  /// The same search, kept apart, for a second walker (an opponent) in the same decision.
  const RouteSearch& otherRoutesFrom(const Mover& mover, int maxSteps = 1 << 14);

  /// The bomb rule for `bomb` laid where `layer` stands; `out` gets the escape it leaves.
  bool mayLay(const BombSight& bomb, const Mover& layer, Escape* out = nullptr, float pick = 0.0f);
  /// Whether `bomb` would leave `target` no way out of the blasts, if it went at once.
  bool wouldTrap(const BombSight& bomb, const Mover& target);
  /// The danger map as it would be with bomb `i` of the board going off now (a remote bomb
  /// fired): valid until the next what-if question.
  const DangerMap& imagineFired(std::size_t i);
  /// The blast of `bomb` on the board as it is.
  const BlastShape& shapeOf(const BombSight& bomb);
  /// A dig field towards `sources`, a block costing `blockCost` steps.
  const DigField& digTowards(const std::vector<Cell>& sources, int blockCost);

 private:
  Escape escapeWith(const BombSight& bomb, const Mover& mover, float pick = 0.0f);

  Board board_;
  DangerTiming timing_;
  DangerMap danger_;
  DangerMap whatIf_;
  RouteSearch routes_;
  RouteSearch otherRoutes_;
  EscapeSearch escape_;
  DigField dig_;
  BlastShape shape_;
};

}  // namespace game::planner
