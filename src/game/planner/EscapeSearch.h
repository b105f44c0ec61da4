// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The way out of every blast coming: a search over cells and time, one layer per step a
// walker takes, in which it may also wait where it stands while that cell stays clear. It
// ends at the first cells the walker reaches where no blast will burn any more (refuges),
// and answers the first thing to do on the way there: a heading, or kStay to wait.
//
// A walker that cannot reach a refuge without being caught has no escape. Once the last
// blast is over every cell left is a refuge, so the search needs no more layers than that.
//
// Run again on a board of the same size it allocates nothing.
#include <cstdint>
#include <vector>

#include "game/planner/Board.h"
#include "game/planner/DangerMap.h"
#include "game/planner/Mover.h"

namespace game::planner {

struct Escape {
  bool found = false;
  /// A heading, or kStay: the refuge is here, or waiting is the first move.
  int firstHeading = kStay;
  Cell refuge{};
  /// Seconds until the walker is in the refuge.
  float arrival = 0.0f;
};

class EscapeSearch {
 public:
  /// Layers searched at most; more than any blast lasts at a walker's pace.
  static constexpr int kMaxLayers = 48;

  /// `pick` in [0, 1) chooses among the refuges reached first, so that two walkers in
  /// the same place need not run the same way.
  Escape run(const Board& board, const DangerMap& danger, const Mover& mover, float pick = 0.0f);

 private:
  std::vector<std::int8_t> first_, next_;
  std::vector<int> active_, nextActive_;
};

}  // namespace game::planner
