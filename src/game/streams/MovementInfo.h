// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "engine/core/Vec2.h"

namespace game {

// Movement of a hero (PLAYER_MOVE, id always 0) or of an enemy (ENEMY_INFO, its network id).
struct MovementInfo {
  engine::Vec2 position;
  // A Directions value (0 to 4); enemies also send their class's actions as 5 to 8.
  std::int32_t direction = 0;
  std::int32_t id = 0;

  bool operator==(const MovementInfo&) const = default;
};

}  // namespace game
