// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main menu: a column of rows (MenuRow.h), a highlight moved with the keys, the game pad, the
// on-screen arrows or the mouse, and the action of the chosen row. Going from
// one screen to the next is played by the two menu heroes (MenuDetonaut): their
// bombs destroy the old buttons, then the new ones fade in. Actions switch
// screens, open a panel (options, password, shop, level select, save slots,
// lobbies) or load a game scene; a row whose scene or panel is not built yet
// shows a notice.
//
// Lives on the object tagged "MainMenu"; its children are the rows of the
// current screen. MainMenu.cpp holds the column, its highlight and the heroes'
// transition; the actions live by the screens they serve (MainMenuActions.cpp,
// MainMenuBattle.cpp, MainMenuLobbies.cpp, MainMenuPanels.cpp).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneService.h"
#include "engine/rx/Subscription.h"
#include "game/menus/MenuAction.h"
#include "game/menus/MenuNavigator.h"
#include "game/menus/MenuRow.h"

namespace game {

class MenuDetonaut;

class MainMenu : public engine::ComponentOf<MainMenu> {
 public:
  /// Rows of the current screen.
  std::vector<MenuRow> menu;
  /// Buttons of the current screen, top to bottom.
  std::vector<engine::ObjectRef> buttons;
  /// The action of each of `buttons`.
  std::vector<MenuAction> buttonActions;
  std::int32_t actualButton = 0;
  /// Rows of the screen being left, which the heroes cover.
  std::int32_t menuElements = 0;
  /// Offset of the next row while building.
  float i = 0.0f;
  engine::Vec2 startPos{-4.5f, -1.5f};
  /// Distance between two rows, world units.
  static constexpr float kRowStep = 1.25f;
  bool isMenuChanged = false;
  bool isAnimationPlayed = false;
  bool canPlayAnim = true;
  bool isMultiBattle = false;
  bool isBluetoothConnecting = false;
  /// Keys, pad, on-screen joystick and mouse of the column (its `direction` and
  /// `isChanged` hold the joystick's last value and whether it was used).
  MenuNavigator navigator;
  std::int32_t stage_int = 1;
  /// The stage backgrounds, children of `tilemaps` in stage order.
  std::vector<engine::ObjectRef> listOfTileMap;
  engine::ObjectRef tilemaps;
  /// What the menu and its heroes share, held by the menu's scene (a service).
  struct MenuHeroes : engine::SceneService {
    explicit MenuHeroes(engine::Scene&) {}
    /// Menu heroes standing ready; selection needs 2.
    std::int32_t readyDetonauts = 0;
    /// The heroes' bombs are to explode now.
    bool menuExplosion = false;
  };
  /// The running scene's.
  static MenuHeroes& menuHeroes();

  // Panels; an unset one is not built yet and its row shows a notice.
  engine::ObjectRef savePanel, options, password, shop, levels;
  /// The question before quitting, opened by Escape on the main screen.
  engine::ObjectRef quit;
  /// Who plays each place of the battle being set up, beside the battle screens' column;
  /// its child "Text" holds the lines.
  engine::ObjectRef placesBox;
  engine::ObjectRef TCP_IP_Server, TCP_IP_Client, BlueTooth_Server, BlueTooth_Client;
  engine::ObjectRef screenControls;

  // Templates of the rows and the heroes.
  engine::ObjectRef buttonTemplate, separatorTemplate, textTemplate;
  engine::ObjectRef whiteDetonautTemplate, blackDetonautTemplate;
  /// Where the heroes are created, relative to the menu's parent.
  engine::Vec2 whiteSpawn{0.5f, -11.77f};
  engine::Vec2 blackSpawn{-3.5f, -11.77f};
  engine::ObjectRef whiteDetonaut, blackDetonaut;
  /// The bomb each side kicked on arrival, until it goes off.
  engine::ObjectRef whiteKickedBomb, blackKickedBomb;
  /// Moving bombs on the heroes' row stop at these x (relative to the menu's
  /// parent).
  float bombStopLeft = -5.74f;
  float bombStopRight = 2.74f;
  /// The heroes' row: bombs below this y are kept between the stops.
  float heroRowTop = -8.5f;

  /// The screen last filled (its action's name), for the trace.
  std::string screen;
  /// The label of the button whose action runs.
  std::string pressedLabel;

  // ---- actions (one for each MenuAction) ----
  void SetMainMenu();
  void SetSingle();
  void SetSingleCampaign();
  void SetSurvival();
  void SetMulti();
  void SetConnection();
  void SetJoinHost();
  void SetSave();
  void SetFindGame();
  void SetHostGame();
  void PlayersMatch();
  void PlayersWins();
  /// A battle on this device: the number of places, then how many of them are human.
  void PlayersHumans();
  void SetHumans();
  /// The battle screen's choices, changed in place: the bots' level (stored in the options
  /// record) and the arena.
  void SetBotLevel();
  void SetArena();
  /// Networked battle: one or two people play on this device (the row toggles).
  void SetPlayersHere();
  int playersHere() const;
  void SetBattle();
  void SetOptions();
  void SetPassword();
  void SetShop();
  void SetLevels();
  /// Shows the last game played again (in a window of its own), or says why it cannot.
  void WatchLastGame();
  void runAction(MenuAction action);

  // ---- operations ----
  void SetActiveToScreenController(bool value);
  void CreateMenu();
  void DestroyButtons();
  void HoverButton();
  void SelectButton(engine::GameObject& button);
  void goToNextMenu();
  void GoToSelectedMenu(engine::GameObject& button);
  void PlayAnimation();
  /// Whether a panel covers the menu (navigation then belongs to the panel).
  bool isPanelOpen() const;
  /// Moves the highlight one row down (+1) or up (-1), within the buttons.
  void moveHighlight(int step);
  /// Whether selection is possible now: both heroes ready, the screen built, no
  /// transition.
  bool canSelect() const;

  /// Lets `MainMenu` of the active scene destroy its buttons (called when a
  /// menu bomb goes off).
  static void destroyButtonsOf(engine::GameObject* mainMenu);

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  /// The record of the single-player campaign: its level is the one to play and its
  /// stage picks the menu's background.
  static constexpr const char* kSingleRecord = "single/player1";

  void fill(std::vector<MenuRow> rows, MenuAction screenAction);
  /// Loads a game scene for the mode kept as `saveMode`, or says it is not built yet.
  void loadModeScene(const std::string& sceneName, const char* saveMode);
  /// Gives the highlighted button (and its row) a new label, the screen staying as it is.
  void relabelHighlighted(const std::string& label);
  void openPanel(engine::ObjectRef& panel, const char* screenName, const std::string& notice);
  void panelOpening();
  engine::GameObject* createHero(bool black, bool first);
  void keepHeroesAlive();
  void navigate();
  void pointAtRows();
  /// Any key or click during a transition: the heroes are home at once (one that came
  /// back after a blast too) and the new screen stands there, faded in, for the same
  /// press to act on.
  void skipTransition();
  void showButtonsAtOnce();
  /// Shows the places box on the screens that set up a battle (for the number of humans
  /// highlighted, on the humans screen), and hides it elsewhere.
  void showPlaces();
  /// The screen's "Back" row, chosen as if the player had pressed it; on the main
  /// screen, which has none, the question before quitting.
  void goBack();
  void chooseStage();
  void watchTransition();
  std::vector<MenuDetonaut*> heroes() const;

  engine::Runtime<engine::rx::Subscription> bombSubscription_;
  float sinceExplosion_ = -1.0f;
  std::int64_t panelClosedFrame_ = -1;
  std::int64_t transitionFrame_ = -1;
  bool panelWasOpen_ = false;
};

}  // namespace game
