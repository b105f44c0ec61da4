// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's actions and screens: every action has a name of its own for the trace, every
// button has an action, and every screen and panel can be reached from the main screen.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string_view>

#include "game/menus/MainMenu.h"
#include "game/menus/MenuAction.h"
#include "game/menus/MenuRow.h"
#include "game/menus/MenuScreens.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "game/streams/StreamTestSupport.h"
#include "support/TempDataDir.h"

namespace game {
namespace {

// Checks the menu's tables and the actions of MainMenu without running the menu scene. The tables
// are read straight from MenuScreens and menuActionName; the actions run on a MainMenu added to a
// bare game object. An action can read pressedLabel to learn which button called it, so a test
// sets the label first and calls the action second. The results are read back from the menu's rows
// and flags and from the static Session, which is why the tests with a MainMenu reset the game
// state at both ends.
TEST(MenuActionTest, EveryActionHasItsOwnNameAndIsFoundByIt) {
  std::set<std::string_view> names;
  for (const MenuAction action : kEveryMenuAction) {
    const std::string_view name = menuActionName(action);
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(names.insert(name).second) << name << " is taken twice";
    EXPECT_EQ(menuActionNamed(name), action) << name;
  }
  // The trace has always written the battle screens under this spelling.
  EXPECT_EQ(menuActionName(MenuAction::PlayersMatch), "PlayersMach");
  // The lookup takes the written spelling alone, so the enumerator's own spelling finds nothing.
  EXPECT_EQ(menuActionNamed("PlayersMatch"), std::nullopt);
  EXPECT_EQ(menuActionNamed("NoSuchAction"), std::nullopt);
  EXPECT_EQ(menuActionNamed(""), std::nullopt);
}

// The two tests that loop over the screens see just what is listed here, so a new screen has to be
// added by hand. A screen built from a flag is listed for both values, as its rows may differ.
std::vector<std::vector<MenuRow>> everyScreen() {
  return {MenuScreens::mainMenu(),          MenuScreens::single(),           MenuScreens::multi(),
          MenuScreens::connection(),        MenuScreens::joinHost(false),    MenuScreens::joinHost(true),
          MenuScreens::playersMatch(false), MenuScreens::playersMatch(true), MenuScreens::playersHumans(4),
          MenuScreens::playersWins(false),  MenuScreens::playersWins(true)};
}

TEST(MenuScreensTest, EveryButtonHasAnActionAndNoOtherRowHasOne) {
  for (const auto& screen : everyScreen()) {
    for (const auto& row : screen) {
      SCOPED_TRACE(row.label);
      // Comparing the two truth values covers both directions: a button without an action fails,
      // and so does a text row with one.
      EXPECT_EQ(row.action.has_value(), row.kind == MenuRowKind::Button);
    }
  }
  EXPECT_EQ(MenuScreens::single().front(), MenuRow::text()) << "the highlight starts on Campaign";
}

TEST(MenuScreensTest, TheRowsSayWhatTheyMean) {
  for (const auto& screen : everyScreen()) {
    for (const auto& row : screen) {
      if (row.kind != MenuRowKind::Button) continue;
      EXPECT_EQ(row.label.find("Campage"), std::string::npos) << row.label;
    }
  }
  auto labelsOf = [](const std::vector<MenuRow>& rows) {
    std::vector<std::string> labels;
    for (const auto& row : rows) labels.push_back(row.label);
    return labels;
  };
  // Over two devices the ARENA row is missing, so the win rows sit one place higher than on one
  // device.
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
  EXPECT_EQ(Session::get().battle.wins, 4) << "the number still leads the label";
  test::resetGameState();
}

// Walks the menu from the main screen by pressing every button of every screen reached,
// and records which screens and which leaves (panels, scene loads) a player can get to.
TEST(MenuScreensTest, EveryScreenAndPanelIsReachableFromTheMainScreen) {
  test::resetGameState();
  const std::set<MenuAction> screens{
      MenuAction::SetMainMenu,   MenuAction::SetSingle,   MenuAction::SetMulti,
      MenuAction::SetConnection, MenuAction::SetJoinHost, MenuAction::PlayersMatch,
      MenuAction::PlayersHumans, MenuAction::SetHumans,   MenuAction::PlayersWins};
  engine::GameObject holder("menu");
  MainMenu& menu = holder.addComponent<MainMenu>();
  // The flags belong to the state because one screen shows other rows under them: Host Game leads
  // to PlayersMatch in a battle and to SetSave otherwise.
  struct State {
    MenuAction screen;
    bool multiBattle;
    bool bluetooth;
    // std::set orders its elements with the less-than operator, which this default provides.
    auto operator<=>(const State&) const = default;
  };
  std::set<State> seen;
  std::set<MenuAction> reachedScreens;
  std::set<std::string> leaves;
  std::vector<State> todo{{MenuAction::SetMainMenu, false, false}};
  while (!todo.empty()) {
    // A copy, since the pop and the pushes below would leave a reference dangling.
    const State s = todo.back();
    todo.pop_back();
    // Ends the walk: Back buttons lead round in circles, and a state met before is dropped.
    if (!seen.insert(s).second) continue;
    reachedScreens.insert(s.screen);
    menu.isMultiBattle = s.multiBattle;
    menu.isBluetoothConnecting = s.bluetooth;
    // A label left from the last button could be taken as a choice; SetConnection, for one, turns
    // the battle flag on for "Battle".
    menu.pressedLabel.clear();
    menu.runAction(s.screen);
    // A copy, because the actions run in the loop replace menu.menu.
    const auto rows = menu.menu;
    for (const auto& row : rows) {
      if (!row.action) continue;
      // Leaves are noted and not run, so the walk opens no panel and loads no scene through them.
      if (!screens.count(*row.action)) {
        leaves.insert(std::string(menuActionName(*row.action)) +
                      (s.multiBattle ? " (battle over two devices)" : ""));
        continue;
      }
      // The action run before this may have changed the flags, so they go back to the state whose
      // row is pressed.
      menu.isMultiBattle = s.multiBattle;
      menu.isBluetoothConnecting = s.bluetooth;
      menu.pressedLabel = row.label;
      menu.runAction(*row.action);
      todo.push_back({*row.action, menu.isMultiBattle, menu.isBluetoothConnecting});
    }
  }
  EXPECT_EQ(reachedScreens, screens);
  // Leaves beyond these do not fail the test, unlike the screens, which must match exactly.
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
  EXPECT_EQ(Session::get().hostSaveKey, "Battle/player1");
  EXPECT_EQ(menu.menu, MenuScreens::connection());
  menu.pressedLabel = "Bluetooth";
  menu.SetJoinHost();
  EXPECT_TRUE(menu.isBluetoothConnecting);
  EXPECT_EQ(menu.menu[1], MenuRow::button("Host Game", MenuAction::PlayersMatch));
  // Back from the host/join screen: its label is not "Battle".
  menu.pressedLabel = "Back";
  menu.SetConnection();
  EXPECT_FALSE(menu.isMultiBattle);
  EXPECT_FALSE(menu.isBluetoothConnecting);
  menu.SetJoinHost();
  EXPECT_EQ(menu.menu[1], MenuRow::button("Host Game", MenuAction::SetSave));
  menu.isMultiBattle = true;
  menu.pressedLabel = "3 PLAYERS";
  // Over two devices the number of places leads straight to the wins, with no screen for the
  // humans between.
  menu.PlayersWins();
  EXPECT_EQ(Session::get().battle.numberOfPlayers, 3);
  EXPECT_EQ(menu.menu, MenuScreens::playersWins(true));
  // On this device: places, then humans (at most one per place), then wins.
  menu.isMultiBattle = false;
  menu.pressedLabel = "2 PLAYERS";
  menu.PlayersHumans();
  EXPECT_EQ(Session::get().battle.numberOfPlayers, 2);
  EXPECT_EQ(menu.menu, (std::vector<MenuRow>{MenuRow::button("1 HUMAN", MenuAction::SetHumans),
                                             MenuRow::button("2 HUMANS", MenuAction::SetHumans),
                                             MenuRow::button("WATCH BOTS", MenuAction::SetHumans),
                                             MenuRow::button("Back", MenuAction::PlayersMatch)}));
  menu.pressedLabel = "WATCH BOTS";
  menu.SetHumans();
  EXPECT_EQ(Session::get().battle.humans, 0) << "the bots among themselves";
  menu.pressedLabel = "2 HUMANS";
  menu.SetHumans();
  EXPECT_EQ(Session::get().battle.humans, 2);
  EXPECT_EQ(menu.menu.back(), MenuRow::button("Back", MenuAction::PlayersHumans));
  menu.pressedLabel = "Back";
  // Back carries no number, and it must not be read as zero places the way WATCH BOTS is read as
  // zero humans.
  menu.PlayersHumans();
  EXPECT_EQ(Session::get().battle.numberOfPlayers, 2) << "Back keeps the places chosen";
  menu.SetMainMenu();
  EXPECT_EQ(Session::get().saveSlot, "single");
  EXPECT_EQ(menu.menu, MenuScreens::mainMenu());
  test::resetGameState();
}

// The battle screen's first rows change their choice in place: the bots' level goes round
// Easy, Normal, Hard and is stored; the arena goes through every arena and back to random.
TEST(MainMenuActionsTest, TheBattleScreenChoosesTheBotsAndTheArena) {
  test::resetGameState();
  test_support::TempDataDir data("detonaut-battle-screen");
  Session::get().battle.arenaNames = {"Docks", "Meadow"};
  engine::GameObject holder("menu");
  MainMenu& menu = holder.addComponent<MainMenu>();
  menu.pressedLabel = "1 HUMAN";
  menu.SetHumans();
  ASSERT_EQ(menu.screen, "PlayersWins");
  // SetBotLevel and SetArena are called without a key press, so the highlight is put on their row
  // by hand.
  menu.actualButton = 0;
  std::vector<std::string> seen;
  // The level starts at Normal, so three presses give Hard, Easy and Normal again.
  for (int i = 0; i < 3; ++i) {
    menu.SetBotLevel();
    seen.push_back(menu.menu[0].label);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"BOTS: HARD", "BOTS: EASY", "BOTS: NORMAL"}));
  // A fourth press leaves Hard, which differs from the starting level, so finding it in the record
  // shows it was written.
  menu.SetBotLevel();
  EXPECT_EQ(Save::getOptionsSave().botLevel, BotLevel::HARD) << "kept in the options record";
  EXPECT_EQ(menu.screen, "PlayersWins") << "the screen stays";

  menu.actualButton = 1;
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    menu.SetArena();
    seen.push_back(menu.menu[1].label);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"ARENA: DOCKS", "ARENA: MEADOW", "ARENA: RANDOM"}));
  // Random is kept as an empty arena name.
  EXPECT_TRUE(Session::get().battle.chosenArena.empty());
  test::resetGameState();
}

}  // namespace
}  // namespace game
