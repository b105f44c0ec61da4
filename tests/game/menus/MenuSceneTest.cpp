// SPDX-License-Identifier: GPL-3.0-or-later
// The "MenuGame" scene run headless: the heroes walk in, the highlight moves within the
// buttons, a selection is played by the heroes (one bomb beside each row left), and the
// campaign, password and options rows do what they say; a frame whose picture changed is
// always drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPlacement.h"
#include "game/menus/MenuButton.h"
#include "game/menus/MenuDetonaut.h"
#include "game/menus/MenuLevels.h"
#include "game/menus/MenuNotice.h"
#include "game/menus/MenuScene.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MenuTemplates.h"
#include "game/menus/MenuTestSupport.h"
#include "game/menus/Options.h"
#include "game/menus/PanelNavigator.h"
#include "game/menus/PasswordPopUp.h"
#include "game/menus/SetPositionPanel.h"
#include "game/persistence/DataStore.h"
#include "game/persistence/Session.h"
#include "game/player/Bomb.h"
#include "game/player/ScreenControlsBuilder.h"

namespace game {
namespace {

// Plays the whole menu scene frame by frame with injected keys, pointer and joystick, then reads
// the menu's public state, the stored records and the trace events. start() loads the scene and
// waits for both heroes, since a row cannot be chosen before they stand ready. choose() and
// highlight() then carry a test from screen to screen. MenuKeyboardTest, further down, builds on
// this fixture for the panels, whose framed choice it reads through their PanelNavigator. The menu
// start() returns belongs to the loaded scene, so it must not be used once another scene has
// replaced it.
class MenuSceneTest : public test::MenuTest {
 protected:
  void SetUp() override {
    test::MenuTest::SetUp();
    registerMenuScene();
  }
  MainMenu& start() {
    // EXPECT instead of ASSERT, because the ASSERT macros need a function returning void.
    EXPECT_TRUE(engine::SceneManager::loadSceneNow(kMenuSceneName));
    frame();
    MainMenu* m = menu();
    EXPECT_NE(m, nullptr);
    EXPECT_TRUE(runUntil([&] { return MainMenu::menuHeroes().readyDetonauts == 2; }))
        << "both heroes walk in";
    return *m;
  }
  static MainMenu* menu() {
    auto* o = engine::SceneManager::activeScene().findWithTag("MainMenu");
    return o ? o->getComponent<MainMenu>() : nullptr;
  }
  // Gives an empty string for a null button or one without a MenuButton or label, so a comparison
  // fails with a readable message instead of crashing.
  static std::string label(engine::GameObject* button) {
    auto* mb = button ? button->getComponent<MenuButton>() : nullptr;
    return mb && mb->label ? mb->label->text : std::string();
  }
  static std::string highlighted(MainMenu& m) {
    return label(m.buttons[static_cast<std::size_t>(m.actualButton)].get());
  }
  static bool hovered(engine::GameObject* button) {
    auto* a = button ? button->getComponent<engine::Animator>() : nullptr;
    return a && a->getBool("isHovered");
  }
  /// Selects the highlighted row and waits for the next screen to be built.
  static void choose(MainMenu& m) {
    press(engine::Key::Space);
    // All three are needed: the new rows are built, the heroes' run is over and both are home.
    // Without the last, the next Space could come too early and be ignored. A row that opens a
    // panel or loads a scene has no such ending, so tests press Space for those themselves.
    EXPECT_TRUE(runUntil([&] {
      return m.isMenuChanged && !m.isAnimationPlayed && MainMenu::menuHeroes().readyDetonauts == 2;
    }));
  }
  static void highlight(MainMenu& m, const std::string& text) {
    // Steps downwards and stops at the last row, so a row above the highlight is not found and the
    // check below fails instead of the loop running on.
    while (highlighted(m) != text && m.actualButton + 1 < static_cast<std::int32_t>(m.buttons.size()))
      press(engine::Key::Down);
    EXPECT_EQ(highlighted(m), text);
  }
};

TEST_F(MenuSceneTest, TheHighlightStopsAtBothEndsAndTheJoystickMovesItOnceAPush) {
  MainMenu& m = start();
  ASSERT_EQ(m.buttons.size(), 5u);
  EXPECT_EQ(highlighted(m), "SinglePlayer");
  EXPECT_TRUE(hovered(m.buttons[0].get()));
  press(engine::Key::Up);
  EXPECT_EQ(m.actualButton, 0) << "no wrap-around at the top";
  // Seven presses for four steps, so the last three push against the end.
  for (int k = 0; k < 7; ++k) press(engine::Key::Down);
  EXPECT_EQ(m.actualButton, 4) << "nor at the bottom";
  EXPECT_TRUE(hovered(m.buttons[4].get()));
  EXPECT_FALSE(hovered(m.buttons[0].get()));

  // Joystick held up: one row, and again only after it was let go.
  auto& pad = ScreenController::getJoystickController();
  pad.direction = JoystickDirections::TOP;
  frames(10);
  EXPECT_EQ(m.actualButton, 3);
  pad.direction = JoystickDirections::STAND;
  // The menu has to see the joystick at rest for a frame; the push after it is then a new one and
  // takes the highlight from 3 to 2.
  frame();
  pad.direction = JoystickDirections::TOP;
  frame();
  EXPECT_EQ(m.actualButton, 2);
  pad.direction = JoystickDirections::STAND;
  frame();
}

TEST_F(MenuSceneTest, TheMouseHighlightsTheRowUnderItAndAClickChoosesIt) {
  MainMenu& m = start();
  auto* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const engine::Vec2 shop = camera->worldToScreenPoint(m.buttons[4]->transform().position());
  // The frame is put together by hand so that the move falls between the start of input and the
  // run of the frame.
  engine::Input::beginFrame();
  engine::Input::injectMouseMove(shop);
  engine::FrameLoop::runFrame(1.0f / 60.0f);
  EXPECT_EQ(highlighted(m), "Shop");
  const engine::Vec2 multi = camera->worldToScreenPoint(m.buttons[1]->transform().position());
  engine::Input::beginFrame();
  engine::Input::injectPointer(engine::Input::kMousePointerId, multi, engine::PointerAction::Down);
  engine::EventSystem::processFrame(engine::SceneManager::activeScene());
  engine::FrameLoop::runFrame(1.0f / 60.0f);
  engine::Input::beginFrame();
  engine::Input::injectPointer(engine::Input::kMousePointerId, multi, engine::PointerAction::Up);
  frame();
  // The highlight was on Shop, so the click both moved to row 1 and chose it.
  EXPECT_TRUE(m.isAnimationPlayed);
  ASSERT_TRUE(runUntil([&] { return m.isMenuChanged; }));
  EXPECT_EQ(m.menu, MenuScreens::multi());
}

/// Writes down every call of a frame, so two frames' pictures can be compared; keeps its
/// picture between frames as a window does.
class PictureBackend : public engine::HeadlessBackend {
 public:
  PictureBackend() : HeadlessBackend(1280, 720) {}
  bool headless() const override { return false; }
  bool keepsPicture() const override { return true; }
  // The log starts afresh here, so it holds the last frame begun. A skipped frame begins nothing
  // and leaves both log and count as they were.
  void beginFrame() override {
    calls.str("");
    ++begun;
  }
  void drawSprite(const engine::SpriteDraw& d) override {
    // The image is written as its address, which tells images apart within one run but means
    // nothing between runs.
    calls << "sprite " << d.sprite->image.get() << ' ' << d.srcX << ' ' << d.srcY << ' ' << d.srcW << ' '
          << d.srcH << at(d.dest) << ' ' << d.angle << ' ' << d.flipX << d.flipY << d.silhouette
          << colour(d.color) << '\n';
  }
  void drawText(const engine::TextDraw& d) override {
    calls << "text " << d.text << ' ' << d.pixelSize << d.bold << at(d.rect) << colour(d.color) << '\n';
  }
  void fillRect(const engine::PixelRect& r, engine::Color c) override {
    calls << "fill" << at(r) << colour(c) << '\n';
  }
  void setClip(const std::optional<engine::PixelRect>& r) override {
    calls << "clip" << (r ? at(*r) : std::string(" none")) << '\n';
  }
  static std::string at(const engine::PixelRect& r) {
    std::ostringstream o;
    o << ' ' << r.x << ',' << r.y << ',' << r.w << ',' << r.h;
    return o.str();
  }
  static std::string colour(engine::Color c) {
    // Colours are compared as bytes, so a fade smaller than one step is no change: 0.5 gives 128
    // and 0.501 gives 128 as well. Values outside 0 to 1 are clamped first.
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    std::ostringstream o;
    o << ' ' << byte(c.r) << ',' << byte(c.g) << ',' << byte(c.b) << ',' << byte(c.a);
    return o.str();
  }
  std::ostringstream calls;
  int begun = 0;
};

TEST_F(MenuSceneTest, EveryFrameWhosePictureChangedIsDrawn) {
  // Beside the renderer that skips unchanged frames, another draws every frame whole: any
  // frame whose whole drawing differs from the last one shown must have been drawn.
  PictureBackend skipping, whole;
  // A backend for each, so that neither renderer's calls end up in the other's log.
  engine::SceneRenderer skipper(skipping), full(whole);
  // shown is the picture left on the skipping renderer's window; last is the whole drawing of the
  // frame before, used to count changes.
  std::string shown, last;
  int changed = 0, drawn = 0, seen = 0;
  bool missed = false;
  std::string what;
  // Set before start(), so the walk-in is covered as well. The function holds references to the
  // locals above and is taken out again before they go.
  engine::FrameLoop::setRenderer([&](engine::Scene& scene) {
    ++seen;
    full.render(scene);
    const std::string picture = whole.calls.str();
    const int before = skipping.begun;
    const bool redrawn = skipper.renderChanged(scene);
    EXPECT_EQ(redrawn, skipping.begun > before);
    if (redrawn) {
      ++drawn;
      shown = skipping.calls.str();
      EXPECT_EQ(shown, picture) << what << ": drawn as a whole frame draws it";
    } else if (picture != shown && !missed) {
      // Reported once; a skipped change would otherwise fail again on each frame until the next
      // drawing.
      missed = true;
      ADD_FAILURE() << what << ": frame " << seen << " changed and was not drawn";
    }
    if (picture != last) ++changed;
    last = picture;
  });
  what = "the heroes walking in";
  MainMenu& m = start();
  what = "idle";
  frames(120);
  what = "a key moving the highlight";
  press(engine::Key::Down);
  frames(3);
  press(engine::Key::Up);
  what = "the mouse over a row";
  const engine::Vec2 shop = engine::Camera::main()->worldToScreenPoint(m.buttons[4]->transform().position());
  engine::Input::beginFrame();
  engine::Input::injectMouseMove(shop);
  engine::FrameLoop::runFrame(1.0f / 60.0f);
  frames(30);
  what = "a row chosen";
  choose(m);
  frames(60);
  engine::FrameLoop::setRenderer(nullptr);
  EXPECT_LT(drawn, seen) << "an idle menu skips frames with nothing new";
  // More drawings than changes are allowed, fewer are not: redrawing an unchanged picture costs
  // time but shows nothing wrong.
  EXPECT_GE(drawn, changed) << "each change was drawn";
}

TEST_F(MenuSceneTest, SelectingIsPlayedByTheHeroesWhoLayABombBesideEachRowLeft) {
  MainMenu& m = start();
  press(engine::Key::Space);
  EXPECT_TRUE(m.isAnimationPlayed);
  EXPECT_EQ(m.menuElements, 5);
  // The on-screen arrows are no key press: they neither skip the walk nor move the highlight.
  auto& pad = ScreenController::getJoystickController();
  pad.direction = JoystickDirections::BOTTOM;
  frames(3);
  pad.direction = JoystickDirections::STAND;
  EXPECT_EQ(m.actualButton, 0) << "navigation rests while the heroes run";
  // Watch the bombs the heroes lay until they come home.
  std::vector<float> whiteRows, blackRows;
  auto* white = m.whiteDetonaut->getComponent<MenuDetonaut>();
  auto* black = m.blackDetonaut->getComponent<MenuDetonaut>();
  auto rowsOf = [](MenuDetonaut* hero, std::vector<float>& rows) {
    // The list empties when the bombs go off; keep the last one seen.
    if (hero->bombs.empty()) return;
    rows.clear();
    // A bomb in the list may be gone already, hence the check before its position is read.
    for (auto& b : hero->bombs)
      if (b.get()) rows.push_back(b->transform().localPosition().y);
  };
  // The condition also does the watching: it gathers the bombs each time it is asked, until the
  // run ends.
  ASSERT_TRUE(runUntil([&] {
    rowsOf(white, whiteRows);
    rowsOf(black, blackRows);
    return !m.isAnimationPlayed;
  }));
  // Five rows 1.25 apart, from -1.5 down to -1.5 - 4 * 1.25 = -6.5, in the order of the hero's
  // list.
  const std::vector<float> rows{-1.5f, -2.75f, -4.0f, -5.25f, -6.5f};
  EXPECT_EQ(whiteRows, rows);
  EXPECT_EQ(blackRows, rows);
  ASSERT_TRUE(runUntil([&] { return m.isMenuChanged; }));
  EXPECT_EQ(m.menu, MenuScreens::single());
  EXPECT_EQ(highlighted(m), "Campaign") << "the blank first row is not a button";
  EXPECT_TRUE(runUntil([&] { return MainMenu::menuHeroes().readyDetonauts == 2; }));
  EXPECT_TRUE(m.whiteDetonaut.alive() && m.blackDetonaut.alive());
  const auto screens = events("menu_screen");
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(screens.back()["screen"], "SetSingle");
}

TEST_F(MenuSceneTest, SelectingDoesNothingUntilBothHeroesStandReady) {
  ASSERT_TRUE(engine::SceneManager::loadSceneNow(kMenuSceneName));
  // One frame alone: start() would wait until the heroes are ready, and this test needs them still
  // walking.
  frame();
  MainMenu& m = *menu();
  ASSERT_LT(MainMenu::menuHeroes().readyDetonauts, 2) << "still walking in";
  press(engine::Key::Space);
  EXPECT_FALSE(m.isAnimationPlayed);
  EXPECT_EQ(m.menu, MenuScreens::mainMenu());
}

TEST_F(MenuSceneTest, AHeroCaughtByABlastDiesAndANewOneWalksIn) {
  MainMenu& m = start();
  // Kept to be compared by address; once the hero is replaced it must not be followed.
  engine::GameObject* old = m.whiteDetonaut.get();
  auto& scene = engine::SceneManager::activeScene();
  scene.instantiate(*engine::Resources::load(std::string(kMenuExplosionTemplate)),
                    old->transform().position());
  ASSERT_TRUE(runUntil([&] { return m.whiteDetonaut.get() != old; }, 600));
  // The count has to fall here; were it still 2, the wait below would pass before the new hero had
  // come.
  EXPECT_LT(MainMenu::menuHeroes().readyDetonauts, 2) << "the dead hero no longer counts";
  ASSERT_TRUE(runUntil([&] { return MainMenu::menuHeroes().readyDetonauts == 2; }));
  auto* fresh = m.whiteDetonaut->getComponent<MenuDetonaut>();
  EXPECT_FALSE(fresh->firstTime);
  EXPECT_TRUE(fresh->g_kickBomb.alive()) << "a hero sent in again kicks a bomb, the white one too";
  choose(m);
  EXPECT_EQ(m.menu, MenuScreens::single()) << "selection works again";
}

TEST_F(MenuSceneTest, SinglePlayerCampaignLoadsTheStoredLevel) {
  // The record is read, changed and stored whole before start(), because the menu takes the stage
  // from it while it comes up.
  PlayerData record = Save::getSave("single/player1");
  record.playedLevel = "Stage 2-3";
  Save::setSave("single/player1", record);
  bool built = false;
  engine::SceneManager::registerBuilder("Stage 2-3", [&](engine::Scene&) { built = true; });
  MainMenu& m = start();
  // Stage 2-3 gives 2. Stage numbers count from 1 while the list counts from 0, so the second tile
  // map is the active one.
  EXPECT_EQ(m.stage_int, 2) << "the background and bricks of the stage reached";
  ASSERT_GE(m.listOfTileMap.size(), 2u);
  EXPECT_TRUE(m.listOfTileMap[1]->activeSelf());
  EXPECT_FALSE(m.listOfTileMap[0]->activeSelf());
  choose(m);
  highlight(m, "Campaign");
  // The menu goes away with its scene here, so m is not touched after the load.
  press(engine::Key::Space);
  frames(2);
  EXPECT_TRUE(built);
  EXPECT_EQ(engine::SceneManager::activeScene().name(), "Stage 2-3");
  EXPECT_EQ(Session::get().saveSlot, "single");
  ASSERT_EQ(events("menu_load").size(), 1u);
  EXPECT_EQ(events("menu_load")[0]["scene"], "Stage 2-3");
}

TEST_F(MenuSceneTest, AStoredLevelThatDoesNotExistContinuesTheCampaignFromTheFirstLevel) {
  // One name has the form of a level but no scene behind it, the other is no level name at all;
  // both must lead to the first level.
  for (const char* played : {"Stage 9-9", "the cellar"}) {
    SCOPED_TRACE(played);
    // The record is written as raw text with just two fields, so the odd name goes in as it
    // stands; the points show that the fallback leaves the rest alone.
    ASSERT_TRUE(engine::store::Preferences::instance().setString(
        "single/player1", std::string(R"({"points":700,"playedLevel":")") + played + "\"}"));
    engine::SceneManager::registerBuilder("Stage 1-1", [](engine::Scene&) {});
    MainMenu& m = start();
    choose(m);
    highlight(m, "Campaign");
    press(engine::Key::Space);
    frames(2);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "Stage 1-1");
    EXPECT_EQ(Save::getSave("single/player1").points, 700) << "the rest of the record stays";
  }
}

TEST_F(MenuSceneTest, RowsNotBuiltYetShowANoticeAndTheMenuStays) {
  MainMenu& m = start();
  choose(m);
  highlight(m, "Survival");
  // Pressed directly: choose() would wait for a transition that does not come.
  press(engine::Key::Space);
  frames(3);
  EXPECT_FALSE(m.isAnimationPlayed) << "no transition for a row that leads nowhere yet";
  EXPECT_EQ(MenuNotice::lastMessage(), "Survival is not built yet");
  EXPECT_EQ(engine::SceneManager::activeScene().name(), kMenuSceneName);
  EXPECT_EQ(highlighted(m), "Survival");
}

TEST_F(MenuSceneTest, WatchLastGameSaysWhyItCannotAndTheMenuStays) {
  MainMenu& m = start();
  choose(m);
  highlight(m, "Watch last game");
  press(engine::Key::Space);
  frames(3);
  // No program runs around this scene, so there is no recording to show.
  EXPECT_FALSE(m.isAnimationPlayed);
  // The answer is checked in the trace as well as in the notice, and one press gives one event.
  ASSERT_EQ(events("watch_last_game").size(), 1u);
  EXPECT_EQ(events("watch_last_game")[0]["answer"], "Replays are not available here");
  EXPECT_EQ(MenuNotice::lastMessage(), "Replays are not available here");
  EXPECT_EQ(engine::SceneManager::activeScene().name(), kMenuSceneName);
  // Back lies below this row, within reach of highlight(), which moves down only.
  highlight(m, "Back");
  choose(m);
  EXPECT_EQ(m.menu, MenuScreens::mainMenu()) << "the menu still takes the keys";
}

TEST_F(MenuSceneTest, APasswordInLowerCaseStartsItsLevelAndAWrongOneShowsTheMessage) {
  engine::SceneManager::registerBuilder("Stage 1-5", [](engine::Scene&) {});
  MainMenu& m = start();
  highlight(m, "Password");
  press(engine::Key::Space);
  frame();
  ASSERT_TRUE(m.password->activeSelf());
  EXPECT_FALSE(m.isAnimationPlayed) << "a panel opens without a transition";
  EXPECT_FALSE(m.screenControls->activeSelf()) << "the panel hides the on-screen controls";
  auto* popUp = m.password->getComponent<PasswordPopUp>();
  // Text and button are driven directly here; typing with the keys has a test of its own further
  // down.
  popUp->passwordInput->setText("qqqqq");
  popUp->play();
  frames(5);
  EXPECT_TRUE(m.password->activeSelf()) << "the panel stays for another try";
  EXPECT_TRUE(popUp->errorTextAnimator->getBool("isWrongPassword"));
  EXPECT_TRUE(runUntil([&] { return !popUp->errorTextAnimator->getBool("isWrongPassword"); }, 400))
      << "the message ends by itself";

  std::string code = DataStore::getPassword(5);
  // tolower needs a value in the range of unsigned char, so the parameter converts a char that may
  // be negative.
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  popUp->passwordInput->setText(code);
  popUp->play();
  // The level has replaced the menu after these frames, so the panel's pointers are not used any
  // more.
  frames(2);
  EXPECT_EQ(engine::SceneManager::activeScene().name(), "Stage 1-5");
  const auto attempts = events("password_attempt");
  ASSERT_EQ(attempts.size(), 2u);
  EXPECT_EQ(attempts[0]["accepted"], false);
  EXPECT_EQ(attempts[1]["accepted"], true);
  for (const auto& a : attempts) EXPECT_EQ(a.size(), 4u) << "frame, time, event and accepted: never the text";
}

TEST_F(MenuSceneTest, OptionsStoreTheControlTypeAndEveryDraggedControl) {
  MainMenu& m = start();
  m.SetOptions();
  ASSERT_TRUE(m.options->activeSelf());
  frame();
  auto* type = m.options->getComponentInChildren<ControlType>();
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->checkmark->anchoredPosition().x, ControlType::kDynamicX) << "the default record";
  type->clickButtons();
  // Two fields hold three choices: isDynamic is false for the buttons and for the fixed joystick,
  // so controllerType is needed to tell them apart.
  EXPECT_EQ(Save::getOptionsSave().controllerType, ControllerType::BUTTONS);
  EXPECT_FALSE(Save::getOptionsSave().isDynamic);
  EXPECT_EQ(type->checkmark->anchoredPosition().x, ControlType::kButtonsX);
  type->clickStatic();
  EXPECT_EQ(Save::getOptionsSave().controllerType, ControllerType::JOYSTICK);
  EXPECT_FALSE(Save::getOptionsSave().isDynamic);

  // The editor: drag the bomb button, lift, and the record has its new place.
  type->clickSetPosition();
  auto* editor = type->setPanel->getComponent<SetPositionPanel>();
  ASSERT_TRUE(type->setPanel->activeSelf());
  frame();
  engine::GameObject* bomb = editor->bomb.get();
  const engine::Vec2 from = bomb->transform().position();
  const engine::Vec2 to = from + engine::Vec2{-120.0f, 60.0f};
  auto& events = engine::EventSystem::current();
  // Down, move and up share pointer id 1, which makes them one drag. The place is stored by the
  // time the pointer is lifted.
  events.pointerDown(1, from);
  events.pointerMove(1, to);
  events.pointerUp(1, to);
  const engine::Vec2 stored = Save::getOptionsSave().bomb;
  // The record keeps the anchored position, not the position on screen that the pointer moved in.
  EXPECT_EQ(stored, bomb->getComponent<engine::UiPlacement>()->anchoredPosition());
  EXPECT_NE(stored, OptionsSave{}.bomb);
  EXPECT_EQ(Save::getOptionsSave().controllerType, ControllerType::JOYSTICK) << "the choice is kept";

  // Pushed onto the fire button, the bomb button stops at contact and moves away again.
  engine::GameObject* fire = editor->explode.get();
  const engine::Vec2 fireAt = fire->transform().position();
  const engine::Vec2 start = bomb->transform().position();
  events.pointerDown(1, start);
  // Twenty small moves, each a twentieth of the way, so the button meets the fire button on the
  // path instead of jumping onto it.
  for (int k = 1; k <= 20; ++k) events.pointerMove(1, engine::Vec2::lerp(start, fireAt, k / 20.0f));
  EXPECT_GT(engine::Vec2::distance(bomb->transform().position(), fireAt), 100.0f) << "not dragged over it";
  const engine::Vec2 stopped = bomb->transform().position();
  // The drag is still on after the stop, so one move back to the start has to bring the button
  // there exactly.
  events.pointerMove(1, start);
  EXPECT_EQ(bomb->transform().position(), start) << "dragged back away from it";
  EXPECT_NE(stopped, start);
  events.pointerUp(1, start);

  // Reset is the layout's: the sound stays as the player set it.
  OptionsSave quieter = Save::getOptionsSave();
  quieter.musicVolume = 40;
  quieter.muted = true;
  Save::setOptionsSave(quieter);
  type->clickResetPosition();
  // A default record with the two sound fields set; comparing whole records catches a layout field
  // the reset forgot and a sound field it touched.
  OptionsSave expected;
  expected.musicVolume = 40;
  expected.muted = true;
  EXPECT_EQ(Save::getOptionsSave(), expected);
  EXPECT_EQ(type->checkmark->anchoredPosition().x, ControlType::kDynamicX);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class MenuKeyboardTest : public MenuSceneTest {
 protected:
  // Gives the name of the object the panel's navigator has selected, or a marker text when there
  // is no panel, no navigator or no selection, so a failed check says which.
  static std::string chosen(engine::GameObject* panel) {
    auto* n = panel ? panel->getComponent<PanelNavigator>() : nullptr;
    auto* s = n ? n->selected() : nullptr;
    return s ? s->gameObject().name : std::string("<none>");
  }
};

TEST_F(MenuKeyboardTest, TheTouchControlsAreDrawnOnlyOnceThePointerIsUsed) {
  MainMenu& m = start();
  engine::GameObject* canvasObject = m.screenControls->parent();
  ASSERT_NE(canvasObject, nullptr);
  auto* canvas = canvasObject->getComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  // Down and Up cancel out; they stand for key use, which must not bring up the touch controls.
  press(engine::Key::Down);
  press(engine::Key::Up);
  // It is the canvas component that is off here; hiding the controls behind a panel goes through
  // the object's activeSelf instead.
  EXPECT_FALSE(canvas->enabled()) << "keys alone: no buttons made for a touch screen";
  engine::Input::beginFrame();
  // A press and release within one frame is enough to count as use of the pointer.
  engine::Input::injectPointer(engine::Input::kMousePointerId, {640.0f, 60.0f}, engine::PointerAction::Down);
  engine::Input::injectPointer(engine::Input::kMousePointerId, {640.0f, 60.0f}, engine::PointerAction::Up);
  engine::EventSystem::processFrame(engine::SceneManager::activeScene());
  engine::FrameLoop::runFrame(1.0f / 60.0f);
  EXPECT_TRUE(canvas->enabled()) << "the mouse used: the arrows and the bomb button are drawn";
}

TEST_F(MenuKeyboardTest, OptionsAndTheLayoutEditorArePlayedWithTheKeysAlone) {
  MainMenu& m = start();
  highlight(m, "Options");
  press(engine::Key::Space);
  frame();
  engine::GameObject* options = m.options.get();
  ASSERT_TRUE(options->activeSelf());
  EXPECT_EQ(chosen(options), "Joystick") << "the first choice is framed";
  press(engine::Key::Right);
  EXPECT_EQ(chosen(options), "Arrows");
  press(engine::Key::Enter);
  EXPECT_EQ(Save::getOptionsSave().controllerType, ControllerType::BUTTONS);

  press(engine::Key::Down);
  EXPECT_EQ(chosen(options), "Set Position");
  press(engine::Key::Enter);
  auto* type = options->getComponentInChildren<ControlType>();
  engine::GameObject* editor = type->setPanel.get();
  ASSERT_TRUE(editor->activeSelf());
  frame();
  EXPECT_EQ(chosen(editor), "Bomb") << "arrows chosen: no ring in the editor, the bomb button first";
  const OptionsSave before = Save::getOptionsSave();
  // The first Enter picks the bomb button up, the arrows move it, and the second Enter puts it
  // down, which stores it.
  press(engine::Key::Enter);
  press(engine::Key::Up);
  press(engine::Key::Up);
  press(engine::Key::Enter);
  EXPECT_NE(Save::getOptionsSave().bomb, before.bomb) << "moved with the keys and stored when put down";
  EXPECT_EQ(Save::getOptionsSave().controllerType, ControllerType::BUTTONS);

  press(engine::Key::Escape);
  EXPECT_FALSE(editor->activeSelf());
  EXPECT_TRUE(options->activeSelf()) << "one Escape, one panel";
  press(engine::Key::Escape);
  EXPECT_FALSE(options->activeSelf());
  EXPECT_TRUE(m.screenControls->activeSelf());
  frame();
  // The highlight was left on Options, and the row above it is Password.
  press(engine::Key::Up);
  EXPECT_EQ(highlighted(m), "Password") << "the menu takes the keys again";
}

TEST_F(MenuKeyboardTest, LevelSelectPagesWithTheKeysAndTheNextPageButtonWorks) {
  MainMenu& m = start();
  choose(m);
  highlight(m, "Level Select");
  press(engine::Key::Space);
  frame();
  engine::GameObject* panel = m.levels.get();
  ASSERT_TRUE(panel->activeSelf());
  auto* levels = panel->getComponentInChildren<MenuLevels>();
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(chosen(panel), "Level 1-1");
  // At most six presses, so a missing page button ends in the failed check below and not in an
  // endless loop.
  for (int k = 0; k < 6 && chosen(panel) != "Next"; ++k) press(engine::Key::Right);
  ASSERT_EQ(chosen(panel), "Next") << "right of the last column is \">\"";
  press(engine::Key::Enter);
  EXPECT_EQ(levels->actualMap, 2);
  // Steps from the page button back onto a level of stage 2, which Enter then tries to start.
  press(engine::Key::Left);
  press(engine::Key::Enter);
  EXPECT_EQ(engine::SceneManager::activeScene().name(), kMenuSceneName)
      << "stage 2 is not reached: no level starts";
  press(engine::Key::Escape);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(MenuKeyboardTest, AfterAWrongPasswordTheFieldKeepsTheFocusForTheNextTry) {
  engine::SceneManager::registerBuilder("Stage 1-5", [](engine::Scene&) {});
  MainMenu& m = start();
  highlight(m, "Password");
  press(engine::Key::Space);
  frame();
  auto* popUp = m.password->getComponent<PasswordPopUp>();
  engine::InputField* field = popUp->passwordInput.get();
  ASSERT_TRUE(field->isFocused()) << "the panel opens ready for typing";
  // Text is an input of its own beside the key presses, so it gets a frame made by hand.
  const auto type = [](const std::string& text) {
    engine::Input::beginFrame();
    engine::Input::injectText(text);
    engine::FrameLoop::runFrame(1.0f / 60.0f);
  };
  type("qqqqq");
  press(engine::Key::Enter);
  frames(3);
  EXPECT_TRUE(popUp->errorTextAnimator->getBool("isWrongPassword"));
  EXPECT_TRUE(field->isFocused()) << "still typing after the wrong try";
  EXPECT_EQ(chosen(m.password.get()), "Password Input");
  // The wrong text stays in the field, so its five letters are taken out one by one.
  for (int k = 0; k < 5; ++k) press(engine::Key::Backspace);
  EXPECT_EQ(field->text(), "");
  type(DataStore::getPassword(5));
  press(engine::Key::Enter);
  frames(2);
  EXPECT_EQ(engine::SceneManager::activeScene().name(), "Stage 1-5");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(MenuKeyboardTest, EscapeOnTheMainScreenAsksWhetherToQuit) {
  MainMenu& m = start();
  press(engine::Key::Escape);
  frame();
  engine::GameObject* quit = m.quit.get();
  ASSERT_NE(quit, nullptr);
  ASSERT_TRUE(quit->activeSelf()) << "Escape on the main screen asks";
  EXPECT_EQ(chosen(quit), "No") << "an Enter too many keeps playing";
  EXPECT_FALSE(m.screenControls->activeSelf());
  press(engine::Key::Escape);
  EXPECT_FALSE(quit->activeSelf()) << "Escape again: no";
  // The request is asked of the Application class, not of the panel, and is checked after each
  // refusal, so a stray one shows at the step that made it.
  EXPECT_FALSE(engine::app::Application::quitRequested());
  frame();
  press(engine::Key::Down);
  EXPECT_EQ(highlighted(m), "MultiPlayer") << "the menu goes on";

  // No with the mouse.
  press(engine::Key::Escape);
  frame();
  ASSERT_TRUE(quit->activeSelf());
  // A panel's position is already in pointer coordinates; the rows of the menu stand in the world
  // and go through the camera first.
  const engine::Vec2 no = quit->findDescendant("No")->transform().position();
  engine::Input::beginFrame();
  engine::Input::injectPointer(engine::Input::kMousePointerId, no, engine::PointerAction::Down);
  engine::Input::injectPointer(engine::Input::kMousePointerId, no, engine::PointerAction::Up);
  engine::EventSystem::processFrame(engine::SceneManager::activeScene());
  engine::FrameLoop::runFrame(1.0f / 60.0f);
  EXPECT_FALSE(quit->activeSelf());
  EXPECT_FALSE(engine::app::Application::quitRequested());

  // Escape, Enter: still playing. Escape, Left, Enter: the game ends.
  frame();
  press(engine::Key::Escape);
  frame();
  press(engine::Key::Enter);
  EXPECT_FALSE(quit->activeSelf());
  EXPECT_FALSE(engine::app::Application::quitRequested());
  frame();
  press(engine::Key::Escape);
  frame();
  press(engine::Key::Left);
  EXPECT_EQ(chosen(quit), "Yes");
  press(engine::Key::Enter);
  EXPECT_TRUE(engine::app::Application::quitRequested());
  // The question was refused three times before, by Escape, mouse and Enter, and yet there is one
  // event: refusals leave none.
  EXPECT_EQ(events("quit_chosen").size(), 1u);
}

TEST_F(MenuKeyboardTest, EscapeOnAnotherScreenStillGoesBack) {
  MainMenu& m = start();
  choose(m);
  ASSERT_EQ(m.menu, MenuScreens::single());
  press(engine::Key::Escape);
  // menu alone would not do: it can hold the new rows before their buttons are built, which
  // isMenuChanged reports.
  EXPECT_TRUE(runUntil([&] { return m.isMenuChanged && m.menu == MenuScreens::mainMenu(); }));
  EXPECT_FALSE(m.quit->activeSelf());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(MenuKeyboardTest, TheBattleScreensShowWhoPlaysEachPlace) {
  MainMenu& m = start();
  engine::GameObject* box = m.placesBox.get();
  ASSERT_NE(box, nullptr);
  auto text = [box] { return box->findChild("Text")->getComponent<engine::Label>()->text; };
  EXPECT_FALSE(box->activeSelf());
  choose(m);
  highlight(m, "Battle");
  choose(m);
  EXPECT_FALSE(box->activeSelf()) << "the number of places is not chosen yet";
  highlight(m, "3 PLAYERS");
  choose(m);
  ASSERT_TRUE(box->activeSelf());
  // A line for each of the three places; those without a human go to bots.
  EXPECT_EQ(text(), "1: P1 Keys\n2: Bot (Normal)\n3: Bot (Normal)") << "one human first";
  press(engine::Key::Down);
  EXPECT_EQ(text(), "1: P1 Keys\n2: P2 Keys\n3: Bot (Normal)") << "the highlighted number of humans";
  press(engine::Key::Down);
  // The keys serve two players, so a third human is told to plug in a pad.
  EXPECT_EQ(text(), "1: P1 Keys\n2: P2 Keys\n3: P3 (plug in a pad)");
  press(engine::Key::Down);
  EXPECT_EQ(highlighted(m), "WATCH BOTS");
  press(engine::Key::Down);
  EXPECT_EQ(highlighted(m), "Back");
  // Three rows up from Back: WATCH BOTS, 3 HUMANS, 2 HUMANS. The wins screen must then show that
  // choice.
  press(engine::Key::Up);
  press(engine::Key::Up);
  press(engine::Key::Up);
  choose(m);
  EXPECT_EQ(m.menu, MenuScreens::playersWins(false));
  EXPECT_EQ(text(), "1: P1 Keys\n2: P2 Keys\n3: Bot (Normal)") << "the wins screen keeps the places";
  // Back twice, from the wins to the humans and from there to the places.
  highlight(m, "Back");
  choose(m);
  highlight(m, "Back");
  choose(m);
  EXPECT_EQ(m.menu, MenuScreens::playersMatch(false));
  EXPECT_FALSE(box->activeSelf()) << "gone with the humans chosen";
}

TEST_F(MenuKeyboardTest, AKeyDuringTheHeroesWalkPutsTheNextScreenThereAndActsOnIt) {
  MainMenu& m = start();
  press(engine::Key::Space);
  ASSERT_TRUE(m.isAnimationPlayed) << "the press that chose the row does not also skip";
  frames(10);
  ASSERT_TRUE(m.isAnimationPlayed);
  // One press does two things: it ends the run, putting rows and heroes in place, and then steps
  // from Campaign to Level Select.
  press(engine::Key::Down);
  EXPECT_FALSE(m.isAnimationPlayed);
  EXPECT_TRUE(m.isMenuChanged);
  EXPECT_EQ(m.menu, MenuScreens::single());
  EXPECT_EQ(highlighted(m), "Level Select") << "the press that skipped also stepped, once";
  EXPECT_EQ(MainMenu::menuHeroes().readyDetonauts, 2) << "both heroes stand at home";
  frame();
  for (auto& b : m.buttons) EXPECT_FALSE(b->getComponent<MenuButton>()->isFading) << "faded in already";
  // Up to two, one for each hero; the bombs laid beside the old rows must have gone with the
  // skipped run.
  EXPECT_TRUE(engine::SceneManager::activeScene().findGameObjectsWithTag("Bomb").size() <= 2u)
      << "only the kicked bombs lie about";
  EXPECT_EQ(events("menu_transition_skipped").size(), 1u);
  press(engine::Key::Down);
  EXPECT_EQ(highlighted(m), "Survival") << "and it takes the keys";
  // Without a key the next walk plays in full.
  highlight(m, "Battle");
  press(engine::Key::Space);
  ASSERT_TRUE(m.isAnimationPlayed);
  EXPECT_TRUE(runUntil([&] { return m.isMenuChanged && !m.isAnimationPlayed; }));
  // Still the one from before: a run played to its end writes no such event.
  EXPECT_EQ(events("menu_transition_skipped").size(), 1u);

  // A hero caught by a blast in the middle of a walk stands at home again at once too, so
  // the press that skips can still choose.
  EXPECT_EQ(m.menu, MenuScreens::playersMatch(false));
  highlight(m, "Back");
  press(engine::Key::Space);
  ASSERT_TRUE(m.isAnimationPlayed);
  frames(5);
  engine::GameObject* white = m.whiteDetonaut.get();
  engine::SceneManager::activeScene().instantiate(
      *engine::Resources::load(std::string(kMenuExplosionTemplate)), white->transform().position());
  // Stops while the hero is dead but not yet replaced, the moment in which the skip has to supply
  // a new one itself.
  ASSERT_TRUE(runUntil([&] { return white->getComponent<MenuDetonaut>()->isDead(); }, 10));
  // The Escape ends the walk to the single-player screen, puts a new hero in place of the dead
  // one, and then acts as Back there, which starts another walk to the main screen.
  press(engine::Key::Escape);
  EXPECT_NE(m.whiteDetonaut.get(), white) << "a new hero in its place";
  EXPECT_TRUE(m.isAnimationPlayed) << "the walk the Escape asked for";
  // menu already holds the main screen's rows while the heroes are still on their way.
  EXPECT_EQ(m.menu, MenuScreens::mainMenu()) << "the single-player screen's Back was taken";
}

}  // namespace
}  // namespace game
