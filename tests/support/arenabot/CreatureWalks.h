// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a creature may be over the next seconds, as sampled walks: the bot lays a bomb
// where many of them cross the blast when it goes off.
#include <random>
#include <vector>

#include "support/arenabot/BotWorld.h"

namespace test_support::arenabot {

/// Walks are sampled in slices of this many seconds.
constexpr float kSlice = 0.1f;
/// One walk is the cell the creature is in at every slice.
using Walks = std::vector<std::vector<Cell>>;

/// `runs` walks of `cr` over `horizon` seconds, walking as the creatures do: mostly
/// straight on, sometimes aside, rarely back, a chaser now and then towards the hero.
Walks sampleWalks(const World& w, const Creature& cr, float horizon, int runs, std::mt19937& rng);

/// The share of `walks` that are in a cell marked `stamp` some time in [from, to].
float shareIn(const Walks& walks, const std::vector<int>& mark, int stamp, const World& w, float from,
              float to);

}  // namespace test_support::arenabot
