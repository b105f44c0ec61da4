// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace game {

// The wheel's sectors, by prize index (the sector of prize p spans 45p to 45(p
// + 1) degrees from the wheel's starting rotation).
enum class PrizeColor : std::int32_t {
  BLUE = 0,
  PURPLE = 1,
  ORANGE = 2,
  WHITE = 3,
  GREEN = 4,
  RED = 5,
  ORANGE_2 = 6,
  GREEN_2 = 7,
};

}  // namespace game
