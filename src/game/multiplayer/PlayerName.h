// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The name this device's player goes by on the network: in the hosts that "Find Game"
// lists and in a battle's lobby. The setting DETONAUT_PLAYER_NAME, else the computer's own
// name, cut to what can travel (letters, digits, spaces, "-" and "_"; at most 16).
#include <string>

namespace game {

std::string ownPlayerName();

}  // namespace game
