// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace game {

// The one direction the on-screen controls hold at a time.
enum class JoystickDirections : std::int32_t { STAND = 0, LEFT = 1, RIGHT = 2, TOP = 3, BOTTOM = 4 };

}  // namespace game
