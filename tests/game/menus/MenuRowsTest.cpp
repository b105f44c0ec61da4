// The menu's rows as text, its screens and its action table: every row parses, every
// button names an action, and every screen and panel can be reached from the main screen.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "game/menus/MainMenu.h"
#include "game/menus/MenuDescriptor.h"
#include "game/menus/MenuScreens.h"
#include "game/modes/battle/BattleTileMap.h"
#include "game/persistence/Save.h"
#include "game/streams/GameModeStream.h"
#include "game/streams/StreamTestSupport.h"
#include "support/TempDataDir.h"

namespace game {
namespace {

TEST(MenuDescriptorTest, ReadsTheThreeRowKindsAndRefusesAnythingElse) {
  struct Case {
    const char* text;
    std::optional<MenuRow> row;
  };
  const Case cases[] = {
      {"Button|SinglePlayer|SetSingle", MenuRow{MenuRowKind::Button, "SinglePlayer", "SetSingle"}},
      {"Button|TCP/IP|SetJoinHost", MenuRow{MenuRowKind::Button, "TCP/IP", "SetJoinHost"}},
      {"Text|", MenuRow{MenuRowKind::Text, "", ""}},
      {"Text|Pick one", MenuRow{MenuRowKind::Text, "Pick one", ""}},
      {"Separator", MenuRow{MenuRowKind::Separator, "", ""}},
      {"Button|Back", std::nullopt},   // no action
      {"Button|Back|", std::nullopt},  // empty action
      {"Button|a|b|c", std::nullopt},  // a field too many
      {"Slider|Volume|SetVolume", std::nullopt},
      {"", std::nullopt},
      {"Separator|", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseMenuRow(c.text), c.row);
    if (c.row) {
      EXPECT_EQ(menuRowText(*c.row), c.text);
    }
  }
}

std::vector<std::vector<std::string>> everyScreen() {
  return {MenuScreens::mainMenu(),          MenuScreens::single(),           MenuScreens::multi(),
          MenuScreens::connection(),        MenuScreens::joinHost(false),    MenuScreens::joinHost(true),
          MenuScreens::playersMatch(false), MenuScreens::playersMatch(true), MenuScreens::playersHumans(4),
          MenuScreens::playersWins(false),  MenuScreens::playersWins(true)};
}

TEST(MenuScreensTest, EveryRowParsesAndEveryButtonNamesAnAction) {
  for (const auto& screen : everyScreen()) {
    for (const auto& text : screen) {
      SCOPED_TRACE(text);
      const auto row = parseMenuRow(text);
      ASSERT_TRUE(row.has_value());
      if (row->kind == MenuRowKind::Button) {
        EXPECT_TRUE(MainMenu::actions().count(row->action)) << row->action;
      }
    }
  }
  EXPECT_EQ(MenuScreens::single().front(), "Text|") << "the highlight starts on Campaign";
}

TEST(MenuScreensTest, TheRowsSayWhatTheyMean) {
  for (const auto& screen : everyScreen()) {
    for (const auto& text : screen) {
      const auto row = parseMenuRow(text);
      if (!row || row->kind != MenuRowKind::Button) continue;
      EXPECT_EQ(row->label.find("Campage"), std::string::npos) << row->label;
    }
  }
  auto labelsOf = [](const std::vector<std::string>& rows) {
    std::vector<std::string> labels;
    for (const auto& text : rows) labels.push_back(parseMenuRow(text)->label);
    return labels;
  };
  EXPECT_EQ(labelsOf(MenuScreens::playersWins(true)),
            (std::vector<std::string>{"BOTS: NORMAL", "1 WIN", "2 WINS", "3 WINS", "4 WINS", "Back"}));
  EXPECT_EQ(labelsOf(MenuScreens::playersWins(false)),
            (std::vector<std::string>{"BOTS: NORMAL", "ARENA: RANDOM", "1 WIN", "2 WINS", "3 WINS", "4 WINS",
                                      "Back"}));
  test::resetGameState();
  engine::GameObject holder("menu");
  MainMenu& menu = holder.addComponent<MainMenu>();
  menu.pressedLabel = "4 WINS";
  menu.isMultiBattle = true;  // no scene load: the host panel's notice
  menu.SetBattle();
  EXPECT_EQ(BattleTileMap::wins, 4) << "the number still leads the label";
  BattleTileMap::resetSettings();
  test::resetGameState();
}

// Walks the menu from the main screen by pressing every button of every screen reached,
// and records which screens and which leaves (panels, scene loads) a player can get to.
TEST(MenuScreensTest, EveryScreenAndPanelIsReachableFromTheMainScreen) {
  test::resetGameState();
  const std::set<std::string> screens{"SetMainMenu",   "SetSingle",   "SetMulti",
                                      "SetConnection", "SetJoinHost", "PlayersMach",
                                      "PlayersHumans", "SetHumans",   "PlayersWins"};
  engine::GameObject holder("menu");
  MainMenu& menu = holder.addComponent<MainMenu>();
  struct State {
    std::string screen;
    bool multiBattle;
    bool bluetooth;
    auto operator<=>(const State&) const = default;
  };
  std::set<State> seen;
  std::set<std::string> reachedScreens, leaves;
  std::vector<State> todo{{"SetMainMenu", false, false}};
  while (!todo.empty()) {
    const State s = todo.back();
    todo.pop_back();
    if (!seen.insert(s).second) continue;
    reachedScreens.insert(s.screen);
    menu.isMultiBattle = s.multiBattle;
    menu.isBluetoothConnecting = s.bluetooth;
    menu.pressedLabel.clear();
    menu.runAction(s.screen);
    const auto rows = menu.menu;
    for (const auto& text : rows) {
      const auto row = parseMenuRow(text);
      if (!row || row->kind != MenuRowKind::Button) continue;
      if (!screens.count(row->action)) {
        leaves.insert(row->action + (s.multiBattle ? " (battle over two devices)" : ""));
        continue;
      }
      menu.isMultiBattle = s.multiBattle;
      menu.isBluetoothConnecting = s.bluetooth;
      menu.pressedLabel = row->label;
      menu.runAction(row->action);
      todo.push_back({row->action, menu.isMultiBattle, menu.isBluetoothConnecting});
    }
  }
  EXPECT_EQ(reachedScreens, screens);
  for (const char* leaf :
       {"SetSingleCampaign", "SetLevels", "SetSurvival", "SetPassword", "SetOptions", "SetShop", "SetSave",
        "SetFindGame", "SetBattle", "SetBattle (battle over two devices)"})
    EXPECT_TRUE(leaves.count(leaf)) << leaf;
  test::resetGameState();
}

TEST(MainMenuActionsTest, LabelsOfThePressedButtonSetTheModes) {
  test::resetGameState();
  engine::GameObject holder("menu");
  MainMenu& menu = holder.addComponent<MainMenu>();
  menu.pressedLabel = "Battle";
  menu.SetConnection();
  EXPECT_TRUE(menu.isMultiBattle);
  EXPECT_EQ(MainMenu::hostSaveKey, "Battle/player1");
  EXPECT_EQ(menu.menu, MenuScreens::connection());
  menu.pressedLabel = "Bluetooth";
  menu.SetJoinHost();
  EXPECT_TRUE(menu.isBluetoothConnecting);
  EXPECT_EQ(menu.menu[1], "Button|Host Game|PlayersMach");
  // Back from the host/join screen: its label is not "Battle".
  menu.pressedLabel = "Back";
  menu.SetConnection();
  EXPECT_FALSE(menu.isMultiBattle);
  EXPECT_FALSE(menu.isBluetoothConnecting);
  menu.SetJoinHost();
  EXPECT_EQ(menu.menu[1], "Button|Host Game|SetSave");
  menu.isMultiBattle = true;
  menu.pressedLabel = "3 PLAYERS";
  menu.PlayersWins();
  EXPECT_EQ(BattleTileMap::numberOfPlayers, 3);
  EXPECT_EQ(menu.menu, MenuScreens::playersWins(true));
  // On this device: places, then humans (at most one per place), then wins.
  menu.isMultiBattle = false;
  menu.pressedLabel = "2 PLAYERS";
  menu.PlayersHumans();
  EXPECT_EQ(BattleTileMap::numberOfPlayers, 2);
  EXPECT_EQ(menu.menu, (std::vector<std::string>{"Button|1 HUMAN|SetHumans", "Button|2 HUMANS|SetHumans",
                                                 "Button|WATCH BOTS|SetHumans", "Button|Back|PlayersMach"}));
  menu.pressedLabel = "WATCH BOTS";
  menu.SetHumans();
  EXPECT_EQ(BattleTileMap::humans, 0) << "the bots among themselves";
  menu.pressedLabel = "2 HUMANS";
  menu.SetHumans();
  EXPECT_EQ(BattleTileMap::humans, 2);
  EXPECT_EQ(menu.menu.back(), "Button|Back|PlayersHumans");
  menu.pressedLabel = "Back";
  menu.PlayersHumans();
  EXPECT_EQ(BattleTileMap::numberOfPlayers, 2) << "Back keeps the places chosen";
  BattleTileMap::resetSettings();
  EXPECT_FALSE(menu.runAction("NoSuchAction"));
  test::resetGameState();
}

// The battle screen's first rows change their choice in place: the bots' level goes round
// Easy, Normal, Hard and is stored; the arena goes through every arena and back to random.
TEST(MainMenuActionsTest, TheBattleScreenChoosesTheBotsAndTheArena) {
  test::resetGameState();
  test_support::TempDataDir data("detonaut-battle-screen");
  BattleTileMap::resetSettings();
  const auto arenas = BattleTileMap::arenaNames;
  BattleTileMap::arenaNames = {"Docks", "Meadow"};
  engine::GameObject holder("menu");
  MainMenu& menu = holder.addComponent<MainMenu>();
  menu.pressedLabel = "1 HUMAN";
  menu.SetHumans();
  ASSERT_EQ(menu.screen, "PlayersWins");
  menu.actualButton = 0;
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    menu.SetBotLevel();
    seen.push_back(parseMenuRow(menu.menu[0])->label);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"BOTS: HARD", "BOTS: EASY", "BOTS: NORMAL"}));
  menu.SetBotLevel();
  EXPECT_EQ(Save::getOptionsSave().botLevel, BotLevel::HARD) << "kept in the options record";
  EXPECT_EQ(menu.screen, "PlayersWins") << "the screen stays";

  menu.actualButton = 1;
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    menu.SetArena();
    seen.push_back(parseMenuRow(menu.menu[1])->label);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"ARENA: DOCKS", "ARENA: MEADOW", "ARENA: RANDOM"}));
  EXPECT_TRUE(BattleTileMap::chosenArena.empty());
  BattleTileMap::arenaNames = arenas;
  BattleTileMap::resetSettings();
  menu.SetMainMenu();
  EXPECT_EQ(GameModeStream::saveMode, "single");
  EXPECT_EQ(menu.menu, MenuScreens::mainMenu());
  test::resetGameState();
}

}  // namespace
}  // namespace game
