// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A walker as the searches see it: where it stands, how fast it walks and when it can set
// off; and the stretch of time its body covers a cell it walks through.
#include "game/planner/Board.h"

namespace game::planner {

struct Mover {
  Cell at;
  /// Seconds to walk one cell (1 / speed).
  float cellTime = 1.0f / 3.0f;
  /// Seconds before it can set off: a slow reaction, or the rest of a step under way.
  float delay = 0.0f;
};

/// A body a little narrower than a cell overlaps a cell while its centre is within this
/// many cells of the cell's centre: from 0.9 of a step before it arrives there until 0.9
/// of a step after it leaves.
inline constexpr float kBodyReach = 0.9f;
/// Added to each side of a stay: frames are not instants.
inline constexpr float kTimeMargin = 0.05f;

/// The moments a mover reaching a cell's centre at `arrival` overlaps that cell, if it
/// goes straight on.
inline float enterFrom(const Mover& m, float arrival) {
  return arrival - kBodyReach * m.cellTime - kTimeMargin;
}
inline float passUntil(const Mover& m, float arrival) {
  return arrival + kBodyReach * m.cellTime + kTimeMargin;
}

}  // namespace game::planner
