// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace game {

// Only HARD changes play (it adds enemies); EASY and NORMAL play alike.
enum class Difficulty : std::int32_t { NORMAL = 0, EASY = 1, HARD = 2 };

constexpr bool isDifficulty(std::int32_t value) { return value >= 0 && value <= 2; }

}  // namespace game
