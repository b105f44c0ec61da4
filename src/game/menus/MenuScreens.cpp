// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/MenuScreens.h"

#include <cctype>
#include <string>

#include "game/persistence/BotLevel.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"

namespace game::MenuScreens {

// Builds each screen as a fresh list of rows that pair a label with the action it triggers; on the
// submenus the way back is the last row. Some lists are fixed, while others change with the
// arguments. The battle screen also reads the stored options and the session as it is built, so
// its first labels show the choices at that moment and need building again after a change.
std::vector<MenuRow> mainMenu() {
  return {MenuRow::button("SinglePlayer", MenuAction::SetSingle),
          MenuRow::button("MultiPlayer", MenuAction::SetMulti),
          MenuRow::button("Password", MenuAction::SetPassword),
          MenuRow::button("Options", MenuAction::SetOptions), MenuRow::button("Shop", MenuAction::SetShop)};
}

std::vector<MenuRow> single() {
  return {MenuRow::text(),
          MenuRow::button("Campaign", MenuAction::SetSingleCampaign),
          MenuRow::button("Level Select", MenuAction::SetLevels),
          MenuRow::button("Survival", MenuAction::SetSurvival),
          MenuRow::button("Battle", MenuAction::PlayersMatch),
          MenuRow::button("Watch last game", MenuAction::WatchLastGame),
          MenuRow::button("Back", MenuAction::SetMainMenu)};
}

std::vector<MenuRow> multi() {
  // Campaign and Battle carry the same action, so the action alone does not tell which of them was
  // chosen.
  return {MenuRow::button("Campaign", MenuAction::SetConnection),
          MenuRow::button("Battle", MenuAction::SetConnection),
          MenuRow::button("Back", MenuAction::SetMainMenu)};
}

std::vector<MenuRow> connection() {
  return {MenuRow::text(), MenuRow::button("TCP/IP", MenuAction::SetJoinHost),
          MenuRow::button("Bluetooth", MenuAction::SetJoinHost),
          MenuRow::button("Back", MenuAction::SetMulti)};
}

std::vector<MenuRow> joinHost(bool isMultiBattle, int playersHere) {
  std::vector<MenuRow> rows{MenuRow::text(),
                            isMultiBattle ? MenuRow::button("Host Game", MenuAction::PlayersMatch)
                                          : MenuRow::button("Host Game", MenuAction::SetSave),
                            MenuRow::button("Find Game", MenuAction::SetFindGame)};
  // Zero adds no row, and anything above 2 still reads "2 PLAYERS HERE".
  if (playersHere == 1) rows.emplace_back(MenuRow::button("1 PLAYER HERE", MenuAction::SetPlayersHere));
  if (playersHere >= 2) rows.emplace_back(MenuRow::button("2 PLAYERS HERE", MenuAction::SetPlayersHere));
  rows.emplace_back(MenuRow::button("Back", MenuAction::SetConnection));
  return rows;
}

std::vector<MenuRow> playersMatch(bool isMultiBattle) {
  // The three counts share one action, which therefore does not say how many players were picked.
  // Only the follow-up differs: wins over two devices, humans on one.
  if (isMultiBattle)
    return {MenuRow::button("2 PLAYERS", MenuAction::PlayersWins),
            MenuRow::button("3 PLAYERS", MenuAction::PlayersWins),
            MenuRow::button("4 PLAYERS", MenuAction::PlayersWins),
            MenuRow::button("Back", MenuAction::SetJoinHost)};
  return {MenuRow::button("2 PLAYERS", MenuAction::PlayersHumans),
          MenuRow::button("3 PLAYERS", MenuAction::PlayersHumans),
          MenuRow::button("4 PLAYERS", MenuAction::PlayersHumans),
          MenuRow::button("Back", MenuAction::SetSingle)};
}

std::vector<MenuRow> playersHumans(int players) {
  std::vector<MenuRow> rows{MenuRow::button("1 HUMAN", MenuAction::SetHumans)};
  // The singular row stands outside the loop, so it is there even when `players` is below 2. For 3
  // players the list is 1 HUMAN, 2 HUMANS, 3 HUMANS, WATCH BOTS, Back.
  for (int n = 2; n <= players; ++n)
    rows.push_back(MenuRow::button(std::to_string(n) + " HUMANS", MenuAction::SetHumans));
  rows.push_back(MenuRow::button("WATCH BOTS", MenuAction::SetHumans));
  rows.push_back(MenuRow::button("Back", MenuAction::PlayersMatch));
  return rows;
}

namespace {
std::string upper(std::string text) {
  // The cast matters because std::toupper is undefined for negative values, which a plain char can
  // hold for non-ASCII bytes.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

std::string botLevelLabel() {
  return "BOTS: " + upper(std::string(botLevelName(Save::getOptionsSave().botLevel)));
}

std::string arenaLabel() {
  const std::string& chosen = Session::get().battle.chosenArena;
  // An empty name means no arena was chosen, and is shown as RANDOM.
  return "ARENA: " + (chosen.empty() ? std::string("RANDOM") : upper(chosen));
}

std::vector<MenuRow> playersWins(bool isMultiBattle) {
  // The win rows come after the settings: "1 WIN" is at index 1 over two devices and at index 2 on
  // one device, where the arena row is added.
  std::vector<MenuRow> rows{MenuRow::button(botLevelLabel(), MenuAction::SetBotLevel)};
  // Over two devices the host's arena is drawn for each match and sent: nothing to choose.
  if (!isMultiBattle) rows.push_back(MenuRow::button(arenaLabel(), MenuAction::SetArena));
  for (const char* wins : {"1 WIN", "2 WINS", "3 WINS", "4 WINS"})
    rows.push_back(MenuRow::button(wins, MenuAction::SetBattle));
  // Follows the way in: the humans screen is skipped over two devices, so Back must skip it too.
  rows.push_back(isMultiBattle ? MenuRow::button("Back", MenuAction::PlayersMatch)
                               : MenuRow::button("Back", MenuAction::PlayersHumans));
  return rows;
}

}  // namespace game::MenuScreens
