// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of every screen of the main menu, top row first (see MenuRow.h).
//
// Two rows lead where the screens alone would not: the main screen's
// "MultiPlayer" opens the multiplayer screen (campaign or battle over two
// devices), and the single-player screen offers level select, a battle
// against bots and the replay of the last game played. The players screen goes
// back to where it was entered from; on this device it leads on to the choice of
// how many humans play.
#include <vector>

#include "game/menus/MenuRow.h"

namespace game::MenuScreens {

std::vector<MenuRow> mainMenu();
/// Starts with a blank row, so the highlight starts on "Campaign".
std::vector<MenuRow> single();
std::vector<MenuRow> multi();
std::vector<MenuRow> connection();
/// "Host Game" leads to the battle screens when the connection screen was
/// entered from "Battle", else to the save slots.
/// `playersHere` (1 or 2; 0: none) adds the row that says how many people play a networked
/// battle on this device.
std::vector<MenuRow> joinHost(bool isMultiBattle, int playersHere = 0);
/// A battle on this device asks how many of the places are human next; over two devices
/// the wins come next.
std::vector<MenuRow> playersMatch(bool isMultiBattle);
/// How many of the `players` places people take at this computer (the rest are bots), or
/// none: the bots play among themselves, to be watched.
std::vector<MenuRow> playersHumans(int players);
/// The battle screen: how well the bots play (the stored choice), on one device the arena
/// (chosen or random), then the wins. "Back" returns to the screen it was reached from.
std::vector<MenuRow> playersWins(bool isMultiBattle = true);
/// Its first two rows' labels: "BOTS: NORMAL", "ARENA: RANDOM" and the like.
std::string botLevelLabel();
std::string arenaLabel();

}  // namespace game::MenuScreens
