// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How much the other device may announce for one level: what a level can hold. A broken or
// hostile host could otherwise announce enemies without end, and the joining device would
// build every one of them. Entries beyond these are dropped, with one log line per kind.
#include <cstddef>

namespace game {

struct PeerLimits {
  /// Cells of a level grid: the largest level is 41 x 15 (615 cells), the arenas 27 x 13.
  /// A test holds every level the game ships to it; a larger level raises it.
  static constexpr std::size_t kLevelCells = 640;
  /// Announced blocks: one per cell at most, and the end-of-map marker.
  static constexpr std::size_t kBlocks = kLevelCells + 1;
  /// Announced enemies: no level starts with more than one per cell, and the portal's,
  /// the bosses' parts and the chasers released when time runs out all fit in the rest.
  static constexpr std::size_t kEnemies = kLevelCells;
  /// Reported deaths: every enemy once, and the hits the bosses take.
  static constexpr std::size_t kDeaths = 2 * kEnemies;
  /// Player records waiting for a level: one for each hero of the largest game, twice over.
  static constexpr std::size_t kPlayers = 8;
};

}  // namespace game
