// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace game {

// The four turning behaviours of a walking creature, as indexes of its weight table
// (BaseEnemy::directionProbability).
enum class Probability : std::int32_t { TURN_SIDE = 0, TURN_BACK = 1, NOT_TURN = 2, TURN_TO_PLAYER = 3 };

}  // namespace game
