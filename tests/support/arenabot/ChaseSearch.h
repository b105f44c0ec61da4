// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ways out among creatures that follow the hero. A follower walks the hero's distance field:
// at every cell centre it takes the neighbour nearest the hero (right, left, up, down
// first on a tie), so where it will be is no guess once the hero's own way is known. The
// search walks the hero cell by cell over the coming seconds and moves every follower
// along with it, frame slice by frame slice: a way is kept only while no follower touches
// the hero, and a follower that walks into a blast on the way counts as caught. That is
// what makes a bomb pay against them: laid so that the followers' way to the hero runs
// through its blast when it goes off.
//
// Blasts, fire and the creatures that wander are feared as Escape.h fears them.
#include "support/arenabot/BotWorld.h"
#include "support/arenabot/Escape.h"

namespace test_support::arenabot {

/// Whether any creature of `w` follows the field (and the search below foresees it).
bool hasFollowers(const World& w);

/// Like survive(): a hero whose body is at `heroNow` walks to the centre of `start`,
/// arriving `t0` seconds from now, and then keeps out of harm until `until`. The plan's
/// score grows with the followers its way leads into blasts (`caught`).
Plan surviveChased(const World& w, engine::Vec2 heroNow, Cell start, float t0, float until);

}  // namespace test_support::arenabot
