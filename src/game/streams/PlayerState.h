// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace game {

// How the level is ending for the local heroes; the outro restarts the level after
// DEATH and loads the next one after PASS_PORTAL.
enum class PlayerState : std::int32_t { LIFE = 0, DEATH = 1, PASS_PORTAL = 2 };

}  // namespace game
