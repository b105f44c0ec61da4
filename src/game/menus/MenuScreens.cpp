#include "game/menus/MenuScreens.h"

#include <cctype>

#include "game/modes/battle/BattleTileMap.h"
#include "game/persistence/BotLevel.h"
#include "game/persistence/Save.h"

namespace game::MenuScreens {

std::vector<std::string> mainMenu() {
  return {"Button|SinglePlayer|SetSingle", "Button|MultiPlayer|SetMulti", "Button|Password|SetPassword",
          "Button|Options|SetOptions", "Button|Shop|SetShop"};
}

std::vector<std::string> single() {
  return {"Text|",
          "Button|Campaign|SetSingleCampaign",
          "Button|Level Select|SetLevels",
          "Button|Survival|SetSurvival",
          "Button|Battle|PlayersMach",
          "Button|Watch last game|WatchLastGame",
          "Button|Back|SetMainMenu"};
}

std::vector<std::string> multi() {
  return {"Button|Campaign|SetConnection", "Button|Battle|SetConnection", "Button|Back|SetMainMenu"};
}

std::vector<std::string> connection() {
  return {"Text|", "Button|TCP/IP|SetJoinHost", "Button|Bluetooth|SetJoinHost", "Button|Back|SetMulti"};
}

std::vector<std::string> joinHost(bool isMultiBattle, int playersHere) {
  std::vector<std::string> rows{"Text|",
                                isMultiBattle ? "Button|Host Game|PlayersMach" : "Button|Host Game|SetSave",
                                "Button|Find Game|SetFindGame"};
  if (playersHere == 1) rows.emplace_back("Button|1 PLAYER HERE|SetPlayersHere");
  if (playersHere >= 2) rows.emplace_back("Button|2 PLAYERS HERE|SetPlayersHere");
  rows.emplace_back("Button|Back|SetConnection");
  return rows;
}

std::vector<std::string> playersMatch(bool isMultiBattle) {
  if (isMultiBattle)
    return {"Button|2 PLAYERS|PlayersWins", "Button|3 PLAYERS|PlayersWins", "Button|4 PLAYERS|PlayersWins",
            "Button|Back|SetJoinHost"};
  return {"Button|2 PLAYERS|PlayersHumans", "Button|3 PLAYERS|PlayersHumans",
          "Button|4 PLAYERS|PlayersHumans", "Button|Back|SetSingle"};
}

std::vector<std::string> playersHumans(int players) {
  std::vector<std::string> rows{"Button|1 HUMAN|SetHumans"};
  for (int n = 2; n <= players; ++n) rows.push_back("Button|" + std::to_string(n) + " HUMANS|SetHumans");
  rows.push_back("Button|WATCH BOTS|SetHumans");
  rows.push_back("Button|Back|PlayersMach");
  return rows;
}

namespace {
std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

std::string botLevelLabel() {
  return "BOTS: " + upper(std::string(botLevelName(Save::getOptionsSave().botLevel)));
}

std::string arenaLabel() {
  return "ARENA: " +
         (BattleTileMap::chosenArena.empty() ? std::string("RANDOM") : upper(BattleTileMap::chosenArena));
}

std::vector<std::string> playersWins(bool isMultiBattle) {
  std::vector<std::string> rows{"Button|" + botLevelLabel() + "|SetBotLevel"};
  // Two devices both play the first arena: there is nothing to choose.
  if (!isMultiBattle) rows.push_back("Button|" + arenaLabel() + "|SetArena");
  for (const char* wins : {"Button|1 WIN|SetBattle", "Button|2 WINS|SetBattle", "Button|3 WINS|SetBattle",
                           "Button|4 WINS|SetBattle"})
    rows.push_back(wins);
  rows.push_back(isMultiBattle ? "Button|Back|PlayersMach" : "Button|Back|PlayersHumans");
  return rows;
}

}  // namespace game::MenuScreens
