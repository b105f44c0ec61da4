// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace game {

// Mode of play: one device, or the host or the client of a two-device game.
enum class GameModeState : std::int32_t { SINGLEPLAYER = 0, SERVER_MULTIPLAYER = 1, CLIENT_MULTIPLAYER = 2 };

}  // namespace game
