// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace game {

// Which way an on-screen arrow button steers.
enum class ArrowType : std::int32_t { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3 };

}  // namespace game
