// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's actions: the one switch every button goes through, and the main and
// single-player screens (campaign, survival, the replay of the last game).
#include <string>

#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuNotice.h"
#include "game/menus/MenuSceneLoad.h"
#include "game/menus/MenuScreens.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"

namespace game {

// Sends the action of the chosen row to the method that carries it out. A screen method replaces
// `menu` and `screen` through fill() and leaves the buttons on view alone, while the campaign and
// survival load a scene and need Session's `saveSlot` set before that. Where no screen follows, as
// with a scene that does not load or the replay, panelOpening() is called instead. The switch has
// no default, so a new action does nothing here until it gets its own case.
void MainMenu::runAction(MenuAction action) {
  switch (action) {
    case MenuAction::SetMainMenu:
      SetMainMenu();
      return;
    case MenuAction::SetSingle:
      SetSingle();
      return;
    case MenuAction::SetSingleCampaign:
      SetSingleCampaign();
      return;
    case MenuAction::SetSurvival:
      SetSurvival();
      return;
    case MenuAction::SetMulti:
      SetMulti();
      return;
    case MenuAction::SetConnection:
      SetConnection();
      return;
    case MenuAction::SetJoinHost:
      SetJoinHost();
      return;
    case MenuAction::SetSave:
      SetSave();
      return;
    case MenuAction::SetFindGame:
      SetFindGame();
      return;
    case MenuAction::SetHostGame:
      SetHostGame();
      return;
    case MenuAction::PlayersMatch:
      PlayersMatch();
      return;
    case MenuAction::PlayersWins:
      PlayersWins();
      return;
    case MenuAction::PlayersHumans:
      PlayersHumans();
      return;
    case MenuAction::SetHumans:
      SetHumans();
      return;
    case MenuAction::SetBotLevel:
      SetBotLevel();
      return;
    case MenuAction::SetArena:
      SetArena();
      return;
    case MenuAction::SetPlayersHere:
      SetPlayersHere();
      return;
    case MenuAction::SetBattle:
      SetBattle();
      return;
    case MenuAction::SetOptions:
      SetOptions();
      return;
    case MenuAction::SetPassword:
      SetPassword();
      return;
    case MenuAction::SetShop:
      SetShop();
      return;
    case MenuAction::SetLevels:
      SetLevels();
      return;
    case MenuAction::WatchLastGame:
      WatchLastGame();
      return;
  }
}

// Until the buttons are rebuilt, `buttons` and `buttonActions` still belong to the screen being
// left. `screen` gets the action's trace name, which showPlaces() compares to decide whether its
// box is shown.
void MainMenu::fill(std::vector<MenuRow> rows, MenuAction screenAction) {
  menu = std::move(rows);
  screen = menuActionName(screenAction);
}

void MainMenu::SetMainMenu() {
  SetActiveToScreenController(true);
  isMultiBattle = false;
  // Survival and battle put their own names in this slot, so coming home sets it back.
  Session::get().saveSlot = "single";
  fill(MenuScreens::mainMenu(), MenuAction::SetMainMenu);
}

void MainMenu::SetSingle() {
  Session::setMode(GameModeState::SINGLEPLAYER);
  // Whatever is reached from here is played on this device.
  isMultiBattle = false;
  fill(MenuScreens::single(), MenuAction::SetSingle);
}

void MainMenu::SetSingleCampaign() {
  Session::get().saveSlot = "single";
  const std::string scene = Save::getSave(kSingleRecord).playedLevel;
  // The scene name comes from the saved record, so a load that is refused leaves the player on
  // this menu.
  if (!loadMenuScene(scene)) panelOpening();
}

void MainMenu::loadModeScene(const std::string& sceneName, const char* saveMode) {
  // Checked before anything is stored: a mode without a scene builder leaves `saveSlot` as it was.
  if (!engine::SceneManager::hasBuilder(sceneName)) {
    MenuNotice::show(sceneName + " is not built yet");
    panelOpening();
    return;
  }
  Session::get().saveSlot = saveMode;
  loadMenuScene(sceneName);
}

void MainMenu::SetSurvival() { loadModeScene("Survival", "survival"); }

void MainMenu::WatchLastGame() {
  // The replay plays in a window of its own once this frame is over; this menu waits,
  // as it was, until the player leaves the replay.
  panelOpening();
  const std::string notice = engine::app::Application::watchLastGame();
  engine::Trace::event("watch_last_game", {{"answer", notice}});
  // An empty answer means there is nothing to tell the player; the trace above records it either
  // way.
  if (!notice.empty()) MenuNotice::show(notice);
}

}  // namespace game
