// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace game {

// State of the running level. Moving components act only while the latest state is GAMEPLAY.
enum class GameState : std::int32_t { INTRO = 0, GAMEPLAY = 1, OUTRO = 2, PAUSE = 3 };

}  // namespace game
