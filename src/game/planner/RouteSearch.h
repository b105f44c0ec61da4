// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Breadth-first search from a walker over the cells it can walk (no wall or block, and no
// bomb but one whose blast is over by the time it gets there), keeping out of blasts: a cell is entered only
// if no blast burns there while the walker's body covers it, at the time it would get there going straight.
// It answers, for every cell reached, the number of steps and the first heading of a shortest way; and the
// cells in the order reached, nearest first, for "the nearest cell that ...".
//
// Without a danger map it finds the ways blasts aside (where the walker could go at all).
// Run again on a board of the same size it allocates nothing.
#include <cstdint>
#include <vector>

#include "game/planner/Board.h"
#include "game/planner/DangerMap.h"
#include "game/planner/Mover.h"

namespace game::planner {

class RouteSearch {
 public:
  static constexpr int kUnreached = -1;

  /// Searches from `mover.at` up to `maxSteps` steps; `danger` may be null.
  void run(const Board& board, const DangerMap* danger, const Mover& mover, int maxSteps = 1 << 14);

  bool reached(Cell c) const { return steps(c) != kUnreached; }
  /// Steps from the start (0 for the start itself), or kUnreached.
  int steps(Cell c) const;
  /// First heading of a shortest way to `c`; kStay for the start or a cell not reached.
  int firstHeading(Cell c) const;
  /// Every cell reached, as board indices, nearest first.
  const std::vector<int>& order() const { return order_; }

  /// The nearest cell reached for which `wanted(cell)` holds, or false.
  template <class Wanted>
  bool nearest(Wanted&& wanted, Cell& found) const {
    for (int index : order_) {
      const Cell c = board_->cellAt(index);
      if (wanted(c)) {
        found = c;
        return true;
      }
    }
    return false;
  }

 private:
  const Board* board_ = nullptr;
  std::vector<std::int16_t> steps_;
  std::vector<std::int8_t> first_;
  std::vector<int> order_;
};

/// Costs of the cheapest walk to the nearest of some cells when blocks may be broken on the
/// way: a free cell (or one with a bomb, soon gone) costs 1, a block `blockCost`; walls are
/// never crossed. Answers the way a player would dig towards an opponent it cannot reach.
class DigField {
 public:
  static constexpr int kNoWay = 1 << 30;

  /// From every cell of `sources` at once.
  void run(const Board& board, const std::vector<Cell>& sources, int blockCost);
  int cost(Cell c) const;

 private:
  const Board* board_ = nullptr;
  std::vector<int> cost_;
  std::vector<int> queue_;
  std::vector<std::uint8_t> queued_;
};

}  // namespace game::planner
