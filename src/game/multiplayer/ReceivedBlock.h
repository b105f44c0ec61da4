// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace game {

// Content of one map cell in a MAP message, and the power-up code of POWER_UP_SYNC.
// The power-up values are the power-up kind + 2, and also name the power-up templates.
enum class ReceivedBlock : std::int32_t {
  EMPTY = 0,
  PORTAL = 1,
  SPEED = 2,
  FIRE = 3,
  LIVE = 4,
  BLOCK_PASS = 5,
  BOMB = 6,
  BOMB_PASS = 7,
  BOMB_CONTROL = 8,
  EXPLOSION_PASS = 9,
  FINISH_MAP = 100,  // end-of-map marker; carries no cell
};

/// True for the values a MAP message may carry.
constexpr bool isReceivedBlock(std::int32_t value) {
  return (value >= static_cast<std::int32_t>(ReceivedBlock::EMPTY) &&
          value <= static_cast<std::int32_t>(ReceivedBlock::EXPLOSION_PASS)) ||
         value == static_cast<std::int32_t>(ReceivedBlock::FINISH_MAP);
}

/// True for the codes of a power-up (SPEED to EXPLOSION_PASS), the values POWER_UP_SYNC carries.
constexpr bool isPowerUpCode(std::int32_t value) {
  return value >= static_cast<std::int32_t>(ReceivedBlock::SPEED) &&
         value <= static_cast<std::int32_t>(ReceivedBlock::EXPLOSION_PASS);
}

}  // namespace game
