// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace game {

// Colours of the heroes. For the menu heroes only whether one is black matters.
enum class TypeOfDetonaut : std::int32_t {
  BlueDetonaut = 0,
  RedDetonaut = 1,
  GreenDetonaut = 2,
  YellowDetonaut = 3,
  WhiteDetonaut = 4,
  BlackDetonaut = 5,
};

}  // namespace game
