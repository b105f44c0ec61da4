#pragma once
// The descriptors of every screen of the main menu, top row first (see
// MenuDescriptor.h).
//
// Two rows lead where the screens alone would not: the main screen's
// "MultiPlayer" opens the multiplayer screen (campaign or battle over two
// devices), and the single-player screen offers level select, a battle
// against bots and the replay of the last game played. The players screen
// goes back to where it was entered from.
#include <string>
#include <vector>

namespace game::MenuScreens {

std::vector<std::string> mainMenu();
/// Starts with a blank row, so the highlight starts on "Campaign".
std::vector<std::string> single();
std::vector<std::string> multi();
std::vector<std::string> connection();
/// "Host Game" leads to the battle screens when the connection screen was
/// entered from "Battle", else to the save slots.
std::vector<std::string> joinHost(bool isMultiBattle);
std::vector<std::string> playersMach(bool isMultiBattle);
std::vector<std::string> playersWins();

}  // namespace game::MenuScreens
