// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cross of fire that Spidfire and BlackDetonaut throw around themselves: one `fire`
// object on each of up to four cells along each arm (up, right, down, left), an arm ending
// at the first cell the boss's WayFinder finds blocked (a wall tile, a block, a bomb). The
// boss's own cell stays free. Each fire cell hurts the heroes it touches and burns out on
// its own (its animation's end removes it).
#include "engine/core/GameObject.h"

namespace game {

class BaseBoss;

inline constexpr int kFireArmLength = 4;

/// Sets the cells alight around `boss` (at its position, with its rotation); returns how
/// many fire objects were made. Nothing without a template or a scene.
int SpawnFireArea(BaseBoss& boss, const engine::GameObject* fire);

}  // namespace game
