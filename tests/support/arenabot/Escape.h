// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ways out: whether a hero can keep out of harm over the next seconds and which step
// begins the best way, and walking distances to goals over the cells a hero can cross.
#include <vector>

#include "support/arenabot/BotWorld.h"

namespace test_support::arenabot {

struct Plan {
  bool ok = false;
  Cell first;
  Cell last;
  float score = -kNever;
  /// Followers the way leads into blasts, each weighed by how surely (ChaseSearch.h).
  float caught = 0.0f;
};

/// Whether a hero at `start` from time t0 on can stay out of harm until `until`, and the
/// first cell of the best way (ending as far from creatures as can be).
Plan survive(const World& w, Cell start, float t0, float until);

/// Walking distances to the nearest of `goals` over cells a hero can walk, cells near
/// creatures costing extra.
std::vector<int> distanceTo(const World& w, const std::vector<Cell>& goals);

}  // namespace test_support::arenabot
