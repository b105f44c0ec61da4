// SPDX-License-Identifier: GPL-3.0-or-later
// The player's sound options at work: volumes and the mute reach the sound output as soon as
// they are stored, and the mute key is the layout's M, except while text is typed.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/input/KeyboardLayout.h"
#include "game/modes/SoundSettings.h"
#include "game/persistence/Save.h"
#include "game/streams/StreamTestSupport.h"
#include "support/TempDataDir.h"

namespace game {
namespace {

using engine::Audio;
using engine::SoundGroup;

// Fixture that runs each test on its own temporary data directory and undoes the input, keyboard
// layout and audio state it touches, since these are reached through static calls and would
// outlive the test.
class SoundSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetGameState();
    engine::Input::reset();
    // Runs before any test stores options: the tests that call only Save or stepVolume then expect
    // Audio to have followed.
    SoundSettings::start();
  }
  void TearDown() override {
    engine::Input::reset();
    engine::Input::setTextInputActive(false);
    engine::KeyboardLayout::reset();
    // Puts default options back on the audio output, so a mute or a lowered volume does not carry
    // over into the next test.
    SoundSettings::apply(OptionsSave{});
    test::resetGameState();
  }
  // Plays one key stroke: a new input frame, key down, one read by SoundSettings, key up. The read
  // must come before the release, and two calls count as two separate presses, which the mute
  // toggle relies on.
  static void press(engine::Key key) {
    engine::Input::beginFrame();
    engine::Input::injectKey(key, true);
    SoundSettings::readKeys();
    engine::Input::injectKey(key, false);
  }
  // As a member it is built before SetUp and destroyed after TearDown, so both resets run while
  // the directory exists.
  test_support::TempDataDir data_{"detonaut-sound"};
};

TEST_F(SoundSettingsTest, AStoredRecordIsHeardAtOnceWhoeverStoredIt) {
  OptionsSave options;
  options.musicVolume = 30;
  options.effectsVolume = 70;
  Save::setOptionsSave(options);
  EXPECT_FLOAT_EQ(Audio::groupVolume(SoundGroup::Music), 0.3f);
  EXPECT_FLOAT_EQ(Audio::groupVolume(SoundGroup::Effects), 0.7f);
  options.muted = true;
  Save::setOptionsSave(options);
  EXPECT_FLOAT_EQ(Audio::groupVolume(SoundGroup::Music), 0.0f);
  EXPECT_FLOAT_EQ(Audio::groupVolume(SoundGroup::Effects), 0.0f);
  EXPECT_EQ(Save::getOptionsSave().musicVolume, 30) << "muting keeps the volumes";
}

TEST_F(SoundSettingsTest, VolumesMoveInStepsOfTenAndStopAtBothEnds) {
  EXPECT_EQ(SoundSettings::stepVolume(SoundGroup::Music, 1), 100);
  EXPECT_EQ(SoundSettings::stepVolume(SoundGroup::Music, -3), 70);
  // Twelve steps of ten exceed the whole 0 to 100 range, so the last ones push against the lower
  // end.
  for (int k = 0; k < 12; ++k) SoundSettings::stepVolume(SoundGroup::Effects, -1);
  EXPECT_EQ(Save::getOptionsSave().effectsVolume, 0);
  EXPECT_EQ(Save::getOptionsSave().musicVolume, 70);
  EXPECT_FLOAT_EQ(Audio::groupVolume(SoundGroup::Effects), 0.0f);
  EXPECT_FLOAT_EQ(Audio::groupVolume(SoundGroup::Music), 0.7f);
}

TEST_F(SoundSettingsTest, TheMuteKeyIsTheLayoutsMAndNoLetterOfTypedText) {
  press(engine::Key::M);
  EXPECT_TRUE(Save::getOptionsSave().muted);
  press(engine::Key::M);
  EXPECT_FALSE(Save::getOptionsSave().muted);

  engine::Input::setTextInputActive(true);
  press(engine::Key::M);
  EXPECT_FALSE(Save::getOptionsSave().muted) << "M typed into a field is a letter";
  engine::Input::setTextInputActive(false);

  // A French keyboard types M with the key where ';' sits on a US one.
  engine::KeyboardLayout::install({{}, [](char c) -> std::optional<engine::Key> {
                                     if (c == 'm') return engine::Key::Semicolon;
                                     return std::nullopt;
                                   }});
  // Mute is off here, so M leaving it off and Semicolon turning it on shows that the key moved,
  // rather than that a second one was added.
  press(engine::Key::M);
  EXPECT_FALSE(Save::getOptionsSave().muted);
  press(engine::Key::Semicolon);
  EXPECT_TRUE(Save::getOptionsSave().muted);
}

}  // namespace
}  // namespace game
