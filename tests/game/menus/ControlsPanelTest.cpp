// SPDX-License-Identifier: GPL-3.0-or-later
// The controls screen played with the keys: keys named as the player's keyboard names
// them, a key bound and kept, a clash shown and refused, a place put back to its defaults,
// and a pad's buttons bound with the pad.
#include <gtest/gtest.h>

#include "engine/input/KeyboardLayout.h"
#include "engine/ui/Label.h"
#include "game/menus/BindingSlot.h"
#include "game/menus/ControlsPanel.h"
#include "game/menus/MenuScene.h"
#include "game/menus/MenuTestSupport.h"
#include "game/menus/Options.h"
#include "game/menus/PanelNavigator.h"
#include "game/modes/battle/BattleController.h"
#include "game/ui/ScreenKit.h"

namespace game {
namespace {

using engine::Key;

// Plays the controls screen inside the menu scene with injected keys and pad buttons, then
// compares what the slots show with what Save::getOptionsSave() holds. The fixture walks from the
// main menu through the options to the panel; tests then pick a place with showTab, start a slot
// listening with choose and press what should be bound. Bindings are compared as numeric key
// codes, so a key's position stays distinct from the name the installed keyboard layout gives it.
// That layout is static state, which the fixture resets after each test.
constexpr std::int32_t code(Key k) { return static_cast<std::int32_t>(k); }

/// A French keyboard: the letters of the top row and the home row sit elsewhere.
engine::KeyboardLayout::Source azerty() {
  // Two functions: from a key's position to the name printed on it, and from a letter back to its
  // position. Positions the switch does not list, such as S and D, get no name here, and the first
  // test still expects "S" and "D" for them.
  return {[](Key k) -> std::string {
            switch (k) {
              case Key::W:
                return "Z";
              case Key::A:
                return "Q";
              case Key::Q:
                return "A";
              case Key::Z:
                return "W";
              case Key::Semicolon:
                return "M";
              case Key::M:
                return ",";
              default:
                return "";
            }
          },
          [](char c) -> std::optional<Key> {
            // Mirrors the Semicolon case above: on this keyboard the letter m is typed at that
            // position.
            if (c == 'm') return Key::Semicolon;
            return std::nullopt;
          }};
}

class ControlsPanelTest : public test::MenuTest {
 protected:
  void SetUp() override {
    test::MenuTest::SetUp();
    registerMenuScene();
    ASSERT_TRUE(engine::SceneManager::loadSceneNow(kMenuSceneName));
    frame();
    auto* menu = engine::SceneManager::activeScene().findWithTag("MainMenu")->getComponent<MainMenu>();
    ASSERT_TRUE(runUntil([] { return MainMenu::menuHeroes().readyDetonauts == 2; }));
    menu->SetOptions();
    frame();
    auto* options = menu->options->getComponent<Options>();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use root_ and
    // panel_ without checking them for null.
    ASSERT_NE(options, nullptr);
    options->clickControls();
    frame();
    root_ = options->controlsPanel.get();
    ASSERT_NE(root_, nullptr);
    panel_ = root_->getComponent<ControlsPanel>();
    ASSERT_NE(panel_, nullptr);
  }
  void TearDown() override {
    // Without this a test that installed azerty() would leave its key names to the tests after it.
    // TearDown also runs when SetUp failed.
    engine::KeyboardLayout::reset();
    test::MenuTest::TearDown();
  }
  BindingSlot& slot(ControlAction action, int which = 0) {
    // The action's enum value is the row and which the column: 0 is the first key and 1 the
    // second, the same order as in bindings.hero.bomb.
    return *panel_->slots[static_cast<std::size_t>(action)][static_cast<std::size_t>(which)].get();
  }
  std::string shown(ControlAction action, int which = 0) {
    return screen::buttonLabel(slot(action, which).gameObject())->text;
  }
  std::string said() const { return panel_->message->text; }
  /// A button of some pad pressed for one frame and released in the next.
  static void padPress(engine::PadButton button) {
    // The release gets a frame of its own, so a later padPress of the same button is a new press
    // and not one held down.
    for (bool down : {true, false}) {
      engine::Input::beginFrame();
      engine::Input::injectPadButton(static_cast<int>(button), down, 5);
      engine::EventSystem::processFrame(engine::SceneManager::activeScene());
      engine::FrameLoop::runFrame(1.0f / 60.0f);
    }
  }
  /// Frames the slot and presses Enter on it, as the keys would.
  void choose(ControlAction action, int which = 0) {
    // Enter acts on the framed slot, so the selection comes first. This Enter only starts the
    // listening and is not itself taken as the new key.
    root_->getComponent<PanelNavigator>()->select(&slot(action, which));
    press(Key::Enter);
  }
  engine::GameObject* root_ = nullptr;
  ControlsPanel* panel_ = nullptr;
};

TEST_F(ControlsPanelTest, KeysAreNamedAsThePlayersKeyboardNamesThemAndTheHintsFollow) {
  EXPECT_EQ(shown(ControlAction::Up, 1), "W");
  engine::KeyboardLayout::install(azerty());
  // Showing the tab after the install writes the slots' labels again, now with the new names.
  panel_->showTab(ControlsPanel::kHeroTab);
  EXPECT_EQ(shown(ControlAction::Up, 1), "Z");
  EXPECT_EQ(shown(ControlAction::Left, 1), "Q");
  EXPECT_EQ(shown(ControlAction::Down, 1), "S");
  EXPECT_EQ(shown(ControlAction::Right, 1), "D");
  EXPECT_EQ(shown(ControlAction::Fire), "W") << "the position of Z, as this keyboard calls it";
  EXPECT_EQ(Save::getOptionsSave().bindings.hero.up[1], code(Key::W)) << "still the position of W";

  // The battle's side pop-ups name the keys the same way.
  ControlBindings b;
  // Place 2 takes over place 1's keys before place 1 is emptied; the other way round both would be
  // empty. Place 2 is then the one seat with keys in the hints, and the seats after it are told to
  // use pads.
  b.battle[1] = b.battle[0];
  b.battle[0] = PlaceKeys{};
  OptionsSave options = Save::getOptionsSave();
  options.bindings = b;
  Save::setOptionsSave(options);
  EXPECT_EQ(BattleController::seatHints(4),
            (std::vector<std::string>{"P2: Up Left Down Right, Space, W", "P3, P4: game pads"}));
  // Only up and left move to letters, so the hint mixes layout names (Z, Q) with the unchanged
  // Down and Right.
  options.bindings.battle[1].up = {code(Key::W), kNoKey};
  options.bindings.battle[1].left = {code(Key::A), kNoKey};
  Save::setOptionsSave(options);
  EXPECT_EQ(BattleController::seatHints(3),
            (std::vector<std::string>{"P2: Z Q Down Right, Space, W", "P3: a game pad"}));
}

TEST_F(ControlsPanelTest, AChosenKeyListensBindsTheNextKeyAndEscapeKeepsTheOldOne) {
  choose(ControlAction::Bomb);
  EXPECT_EQ(shown(ControlAction::Bomb), "Press a key...");
  EXPECT_TRUE(slot(ControlAction::Bomb).takesKeys());
  press(Key::Escape);
  EXPECT_EQ(shown(ControlAction::Bomb), "Space");
  EXPECT_TRUE(root_->activeSelf()) << "the Escape that stopped listening does not close the screen";

  choose(ControlAction::Bomb);
  press(Key::Enter);  // any key, the panel's own included
  EXPECT_EQ(Save::getOptionsSave().bindings.hero.bomb[0], code(Key::Enter));
  EXPECT_EQ(shown(ControlAction::Bomb), "Enter");
  EXPECT_FALSE(slot(ControlAction::Bomb).takesKeys()) << "the key it took did not start it again";
  // One event after two attempts: the one ended by Escape recorded nothing.
  ASSERT_EQ(events("key_bound").size(), 1u);
  EXPECT_EQ(events("key_bound")[0]["place"], "Campaign");

  // With a pad alone: B keeps the key as Escape does.
  choose(ControlAction::Fire);
  // B cancels here because the slot waits for a key; on a pad's tab the same button is a candidate
  // for binding.
  padPress(engine::PadButton::B);
  EXPECT_FALSE(slot(ControlAction::Fire).takesKeys());
  EXPECT_EQ(shown(ControlAction::Fire), "Z");

  choose(ControlAction::Bomb, 1);
  // While the slot listens, Delete stores kNoKey instead of binding itself. It also ends the
  // listening, which is why the next Escape reaches the panel and closes it.
  press(Key::Delete);
  EXPECT_EQ(Save::getOptionsSave().bindings.hero.bomb[1], kNoKey);
  press(Key::Escape);
  EXPECT_FALSE(root_->activeSelf()) << "Escape closes the screen once nothing listens";
}

TEST_F(ControlsPanelTest, AClashIsShownAndRefusedAndTheScreenKeepsListening) {
  // Battle tabs count from 1 and the bindings from 0, so tab 2 edits bindings.battle[1].
  panel_->showTab(2);  // battle place 2
  EXPECT_EQ(shown(ControlAction::Bomb), "Right Shift");
  choose(ControlAction::Bomb);
  // Space is Bomb for battle place 1 by default, and two battle places may not share a key. The
  // campaign's Bomb is Space as well, which is no clash.
  press(Key::Space);
  EXPECT_EQ(Save::getOptionsSave().bindings.battle[1].bomb[0], code(Key::RightShift)) << "refused";
  EXPECT_NE(said().find("Space is P1's Bomb already"), std::string::npos) << said();
  ASSERT_EQ(events("key_refused").size(), 1u);
  EXPECT_TRUE(slot(ControlAction::Bomb).takesKeys()) << "still listening for another key";
  // Refused for another reason: M belongs to no place but is reserved for muting. X below is then
  // taken without choosing the slot again.
  press(Key::M);
  EXPECT_NE(said().find("M is the mute key"), std::string::npos) << said();
  press(Key::X);
  EXPECT_EQ(Save::getOptionsSave().bindings.battle[1].bomb[0], code(Key::X));

  // A clash stored behind the screen's back (a record edited by hand) shows red.
  OptionsSave options = Save::getOptionsSave();
  // setOptionsSave stores the clash as given; it is showTab, reading the record again, that finds
  // it and reports it.
  options.bindings.battle[1].fire[1] = code(Key::Space);
  Save::setOptionsSave(options);
  panel_->showTab(2);
  EXPECT_NE(said().find("red"), std::string::npos) << said();
}

TEST_F(ControlsPanelTest, ResetPutsBackTheShownPlaceOnly) {
  OptionsSave options = Save::getOptionsSave();
  // Changes three places, the campaign, battle place 1 and pad 1, so that a reset reaching beyond
  // the shown tab would be noticed.
  options.bindings.hero.bomb[0] = code(Key::B);
  options.bindings.battle[0].bomb[0] = code(Key::N);
  options.bindings.pads[0].bomb = 3;
  Save::setOptionsSave(options);
  panel_->showTab(1);
  panel_->resetShown();
  const ControlBindings after = Save::getOptionsSave().bindings;
  // battleDefaults takes the place counted from 1, while the battle array counts from 0.
  EXPECT_EQ(after.battle[0], ControlBindings::battleDefaults(1));
  EXPECT_EQ(after.hero.bomb[0], code(Key::B));
  EXPECT_EQ(after.pads[0].bomb, 3);
  EXPECT_EQ(shown(ControlAction::Bomb), "Space");
}

TEST_F(ControlsPanelTest, APadsButtonsAreBoundWithThePad) {
  panel_->showTab(ControlsPanel::kFirstPadTab + 1);  // pad 2
  EXPECT_FALSE(slot(ControlAction::Bomb, 1).gameObject().activeSelf()) << "a pad action has one button";
  EXPECT_EQ(shown(ControlAction::Bomb), "A");
  choose(ControlAction::Bomb);
  // A key neither binds nor cancels while a pad slot listens.
  press(Key::X);
  EXPECT_TRUE(slot(ControlAction::Bomb).takesKeys()) << "keys are no pad buttons";
  padPress(engine::PadButton::B);
  // B is refused as a clash and does not cancel as it does for a key slot, so Y can follow at
  // once.
  EXPECT_NE(said().find("B is Pad 2's Fire already"), std::string::npos) << said();
  padPress(engine::PadButton::Y);
  EXPECT_EQ(Save::getOptionsSave().bindings.pads[1].bomb, static_cast<int>(engine::PadButton::Y));
  EXPECT_EQ(shown(ControlAction::Bomb), "Y");
}

}  // namespace
}  // namespace game
