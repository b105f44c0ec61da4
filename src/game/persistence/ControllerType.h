// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace game {

// Stored in the options record as the number: the values stay.
enum class ControllerType : std::int32_t { JOYSTICK = 0, BUTTONS = 1 };

constexpr bool isControllerType(std::int32_t value) { return value == 0 || value == 1; }

}  // namespace game
