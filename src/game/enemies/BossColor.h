// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// The values of a boss animator's integer "color": the colour stages a boss goes through
// as it takes hits.
enum class BossColor : std::int32_t { BLUE = 0, YELLOW = 1, PURPLE = 2, RED = 3 };

constexpr std::string_view bossColorName(BossColor color) {
  switch (color) {
    case BossColor::BLUE:
      return "BLUE";
    case BossColor::YELLOW:
      return "YELLOW";
    case BossColor::PURPLE:
      return "PURPLE";
    case BossColor::RED:
      return "RED";
  }
  return "BLUE";
}

}  // namespace game
