// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The campaign's autoplayer: plays any campaign level, ordinary or boss, by the hero's keys
// alone (the arrows, the bomb key Space and the remote key Z, as a keyboard gives them).
//
// It plays as the arena bot (ArenaBot.h) does: at each cell centre it first makes sure it
// can outlive every blast, fire and creature it knows of, then lays a bomb where creatures
// are likely to be when it goes off, breaks blocks for power-ups and a way through, or
// walks on. The blasts it fears are the planner's (game/planner DangerMap: every bomb on
// the board with what is left of its fuse, the chains, the blasts burning, fire and
// fireballs as harm to come). On an ordinary level it breaks blocks to find the portal
// once no creature is left, goes there only when it is open, and never lays a bomb whose
// blast would pass over it (that calls creatures out); creatures that walk through blocks
// are reckoned with as such. Creatures that follow the hero are foreseen step by step along
// the hero's own way (arenabot/ChaseSearch.h), and a bomb is laid where their way to the
// hero runs through its blast when it goes off.
//
// `verbose` prints what it is about when that changes; `showDeaths` prints the board of its
// last seconds each time the hero dies, `boardEvery` the board now and then.
#include <cstdint>
#include <deque>
#include <string>

#include "support/ArenaBot.h"

namespace engine {
class Scene;
}

namespace test_support {

class CampaignAutoplayer {
 public:
  explicit CampaignAutoplayer(std::uint32_t seed) : bot_(seed) {}
  /// What to press in the coming frame.
  BotKeys think(engine::Scene& scene);
  bool verbose = false;
  bool showDeaths = false;
  /// Prints the board every so many frames (0: never).
  int boardEvery = 0;

 private:
  ArenaBot bot_;
  std::string last_;
  std::deque<std::string> boards_;
};

}  // namespace test_support
