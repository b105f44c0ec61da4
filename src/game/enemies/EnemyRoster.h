// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ordinary creatures of stages 2 to 8, beside the first stage's roster
// (EnemyTemplates.h): the same component and paths ("Enemy/<Kind>" and
// "Enemies Prefabs/<Kind>"), their own pictures (LaterEnemyArt.h) and values.
//
// The roster climbs with the stages: the meadow's snails (slow, wandering) and bees (quick,
// erratic), the docks' turtles (turn only when blocked) and jellyfish (drift through
// crates), the forest's spiders and wolves (the first fast chasers), the volcano's imps
// (blink about), the castle's skeletons (lean towards the hero), gargoyles (leap often),
// wizards (chase and blink), the throne room's demons (fast chasers that blink) and the
// mimic, a "Coin" kind that wanders until the clock runs out and then hunts.
//
// Call registerLaterEnemyTemplates() after registerEnemyTemplates().
#include <array>

#include "game/enemies/EnemyTemplates.h"

namespace game {

/// From the meadow's snails to the throne room's demons.
const std::array<EnemyKindValues, 12>& laterEnemyRoster();

/// Registers the clips, controllers and templates of every kind of laterEnemyRoster().
void registerLaterEnemyTemplates();

}  // namespace game
