// SPDX-License-Identifier: GPL-3.0-or-later
// What each place's bound keys and buttons ask for in a frame.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/persistence/Save.h"
#include "game/player/BoundInput.h"
#include "game/streams/StreamTestSupport.h"
#include "support/TempDataDir.h"

namespace game {
namespace {

using engine::Input;
using engine::Key;
using engine::PadButton;

// Puts changed control bindings into the saved options, feeds scripted keys and pad buttons into
// the engine's Input, and checks what BoundInput then answers for planting, moving and pausing.
// BoundInput is never handed the bindings: each test starts from a default ControlBindings, alters
// a few entries and has to store them before it asks. Input and the saved options are shared
// state, so the fixture resets them around each test and the tests clear Input between steps.
constexpr std::int32_t code(Key k) { return static_cast<std::int32_t>(k); }
constexpr int button(PadButton b) { return static_cast<int>(b); }

class BoundInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetGameState();
    Input::reset();
  }
  void TearDown() override {
    Input::reset();
    data_.reset();
    test::resetGameState();
  }
  // Reads the whole options record first, so only the bindings change and the other options keep
  // their values.
  static void store(const ControlBindings& bindings) {
    OptionsSave options = Save::getOptionsSave();
    options.bindings = bindings;
    Save::setOptionsSave(options);
  }
  static void pressOnly(Key key) {
    Input::reset();
    Input::injectKey(key, true);
  }
  // A member initializer, so the directory exists before SetUp runs; the optional lets TearDown
  // drop it before the last game state reset.
  std::optional<test_support::TempDataDir> data_{std::in_place, "detonaut-bound"};
};

TEST_F(BoundInputTest, TheHeroPlaysWithTheKeysItIsGivenAndNoOthers) {
  ControlBindings b;
  b.hero.bomb = {code(Key::B), kNoKey};
  b.hero.left = {code(Key::Q), kNoKey};
  store(b);
  pressOnly(Key::B);
  EXPECT_TRUE(BoundInput::hero().plant);
  pressOnly(Key::Space);
  EXPECT_FALSE(BoundInput::hero().plant) << "the old key plants nothing";
  pressOnly(Key::Q);
  EXPECT_EQ(BoundInput::hero().horizontal, -1);
  pressOnly(Key::A);
  EXPECT_EQ(BoundInput::hero().horizontal, 0);
  // A is still held but moves nothing; Right kept its default binding, so it meets the rebound Q
  // and the two give 0.
  Input::injectKey(Key::Right, true);
  Input::injectKey(Key::Q, true);
  EXPECT_EQ(BoundInput::hero().horizontal, 0) << "left and right held together cancel";
}

TEST_F(BoundInputTest, EachPadPlaysWithItsOwnButtonsAndTheKeysWinOverThePad) {
  ControlBindings b;
  b.pads[1].bomb = button(PadButton::X);
  store(b);
  // Pads are numbered by the order they connect, not by id: 7 comes first, 3 second, so pads[1]
  // belongs to id 3.
  Input::setPadConnected(7, true);
  Input::setPadConnected(3, true);
  Input::injectPadButton(button(PadButton::A), true, 7);
  EXPECT_TRUE(BoundInput::hero().plant) << "the first pad keeps A";
  Input::reset();
  Input::setPadConnected(7, true);
  Input::setPadConnected(3, true);
  Input::injectPadButton(button(PadButton::A), true, 3);
  EXPECT_FALSE(BoundInput::hero().plant) << "the second pad plants with X now";
  Input::injectPadButton(button(PadButton::X), true, 3);
  EXPECT_TRUE(BoundInput::hero().plant);
  EXPECT_EQ(BoundInput::padNumber(3), 2);

  // Keys and pad disagree here and are not summed to 0: S alone decides until it is released.
  Input::injectPadButton(button(PadButton::DpadUp), true, 3);
  Input::injectKey(Key::S, true);
  EXPECT_EQ(BoundInput::hero().vertical, -1) << "the keys first";
  Input::injectKey(Key::S, false);
  EXPECT_EQ(BoundInput::hero().vertical, 1);
}

TEST_F(BoundInputTest, ABattlePlaceHearsItsKeysAndThePadsItHolds) {
  ControlBindings b;
  // Places count from 1 and the array from 0, so battle[2] is place 3.
  b.battle[2].bomb = {code(Key::Num5), kNoKey};
  store(b);
  Input::setPadConnected(4, true);
  pressOnly(Key::Num5);
  EXPECT_TRUE(BoundInput::battlePlace(3, {}).plant);
  EXPECT_FALSE(BoundInput::battlePlace(2, {}).plant);
  Input::reset();
  Input::injectPadButton(button(PadButton::A), true, 4);
  EXPECT_TRUE(BoundInput::battlePlace(2, {4}).plant);
  EXPECT_FALSE(BoundInput::battlePlace(1, {}).plant);
}

TEST_F(BoundInputTest, EscapeBackAndEveryBoundPauseAskToPause) {
  ControlBindings b;
  // Bound to one battle place only, yet pausePressed, which takes no place, must hear it.
  b.battle[1].pause = {code(Key::P), kNoKey};
  b.pads[0].pause = button(PadButton::Y);
  store(b);
  for (Key k : {Key::Escape, Key::P}) {
    pressOnly(k);
    EXPECT_TRUE(BoundInput::pausePressed()) << engine::keyName(k);
  }
  pressOnly(Key::Space);
  EXPECT_FALSE(BoundInput::pausePressed());
  Input::reset();
  Input::injectPadButton(button(PadButton::Start), true, 0);
  EXPECT_FALSE(BoundInput::pausePressed()) << "Start is no pause of this pad now";
  Input::injectPadButton(button(PadButton::Y), true, 0);
  EXPECT_TRUE(BoundInput::pausePressed());
  Input::reset();
  Input::injectPadButton(button(PadButton::Back), true, 0);
  EXPECT_TRUE(BoundInput::pausePressed()) << "Back always goes back";
}

}  // namespace
}  // namespace game
