// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace game {

// Heading on the grid. UP is +y and RIGHT is +x. The same numbers travel in movement messages.
enum class Directions : std::int32_t { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3, NO_MOVEMENT = 4 };

constexpr bool isDirection(std::int32_t value) { return value >= 0 && value <= 4; }

}  // namespace game
