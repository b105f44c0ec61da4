// SPDX-License-Identifier: GPL-3.0-or-later
// The keys and pad buttons of every place: the defaults, the rules a binding keeps, and a
// stored record read member by member whatever shape it is in.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/KeyboardLayout.h"
#include "engine/store/Preferences.h"
#include "game/persistence/BindingsInUse.h"
#include "game/persistence/ControlBindings.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "game/streams/StreamTestSupport.h"
#include "support/TempDataDir.h"

namespace game {
namespace {

using engine::Key;

// Checks the default bindings, the search for clashes among them, and what becomes of bindings
// that pass through the stored options record. Slots hold keys as plain numbers, and code() gives
// a Key in that form. The clash tests work on a ControlBindings of their own, while the stored
// ones go through the shared Preferences, Save and Session, so their fixture resets the game state
// before and after each test. Play reads through BindingsInUse, which keeps what it read until the
// record is stored through Save or the session is replaced.
constexpr std::int32_t code(Key k) { return static_cast<std::int32_t>(k); }

TEST(ControlBindings, TheDefaultsAreTheKeysTheGameAlwaysHad) {
  const ControlBindings b;
  // An action has two slots, and an unused one holds kNoKey.
  EXPECT_EQ(b.hero.up, (PlaceKeys::Slots{code(Key::Up), code(Key::W)}));
  EXPECT_EQ(b.hero.bomb, (PlaceKeys::Slots{code(Key::Space), kNoKey}));
  EXPECT_EQ(b.hero.fire[0], code(Key::Z));
  EXPECT_EQ(b.hero.pause[0], code(Key::Escape));
  EXPECT_EQ(b.battle[0], b.hero);
  EXPECT_EQ(b.battle[1].left[0], code(Key::J));
  EXPECT_EQ(b.battle[1].bomb[0], code(Key::RightShift));
  EXPECT_EQ(b.battle[2], PlaceKeys{}) << "places 3 and 4 play with pads";
  EXPECT_EQ(b.pads[3].bomb, static_cast<int>(engine::PadButton::A));
  EXPECT_EQ(b.pads[3].pause, static_cast<int>(engine::PadButton::Start));
  // An index past the stored pads gives the default buttons instead of reading beyond the array.
  EXPECT_EQ(b.padOf(9), PadButtons{}) << "a fifth pad plays with the defaults";
}

struct ClashCase {
  const char* name;
  KeyPlace place;
  ControlAction action;
  int slot;
  Key key;
  /// Empty: the key may be bound.
  const char* refusal;
};

class KeyClashTest : public ::testing::TestWithParam<ClashCase> {
 protected:
  // The layout is shared by the whole process, so one installed by a test would change the key
  // names in later ones.
  void TearDown() override { engine::KeyboardLayout::reset(); }
};

TEST_P(KeyClashTest, SaysWhereTheKeyPlaysAlready) {
  const ClashCase& c = GetParam();
  const auto clash = findKeyClash(ControlBindings{}, c.place, c.action, c.slot, code(c.key));
  // When a refusal is expected but none comes, "<bound>" stands in the failure message for the
  // missing text.
  if (std::string(c.refusal).empty())
    EXPECT_FALSE(clash) << *clash;
  else
    EXPECT_EQ(clash.value_or("<bound>"), c.refusal);
}

// The battle places are checked against each other because they play together, but not against the
// hero, so RightShift stays free for the hero although P2 bombs with it. The slot being filled is
// left out of the search, so binding Up over itself passes, while the action's other slot counts.
// The name function must return letters and digits, without repeats.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyClashTest,
    ::testing::Values(ClashCase{"AFreeKey", KeyPlace::Battle1, ControlAction::Bomb, 0, Key::B, ""},
                      ClashCase{"AnotherActionOfTheHero", KeyPlace::Hero, ControlAction::Fire, 0, Key::Space,
                                "Space is the hero's Bomb already"},
                      ClashCase{"AnotherBattlePlace", KeyPlace::Battle2, ControlAction::Bomb, 0, Key::Space,
                                "Space is P1's Bomb already"},
                      ClashCase{"TheOtherKeyOfTheSameAction", KeyPlace::Hero, ControlAction::Up, 1, Key::Up,
                                "Up is Up already"},
                      ClashCase{"WhereItIsAlready", KeyPlace::Hero, ControlAction::Up, 0, Key::Up, ""},
                      ClashCase{"TheHeroNeverPlaysBesideABattlePlace", KeyPlace::Hero, ControlAction::Bomb, 1,
                                Key::RightShift, ""},
                      ClashCase{"TheMuteKey", KeyPlace::Battle3, ControlAction::Up, 0, Key::M,
                                "M is the mute key"},
                      ClashCase{"TheFullScreenKey", KeyPlace::Battle3, ControlAction::Up, 0, Key::F11,
                                "F11 is the full-screen key"},
                      ClashCase{"EscapeForAnythingButPause", KeyPlace::Battle3, ControlAction::Bomb, 0,
                                Key::Escape, "Escape only goes back or pauses"},
                      ClashCase{"EscapePauses", KeyPlace::Battle3, ControlAction::Pause, 0, Key::Escape, ""}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Runs once, outside the parameter list, so it must not call GetParam().
TEST_F(KeyClashTest, MessagesNameKeysAsTheKeyboardDoes) {
  // A French keyboard: W shows Z, and M is typed where ';' sits on a US one.
  engine::KeyboardLayout::install({[](Key k) -> std::string {
                                     if (k == Key::W) return "Z";
                                     if (k == Key::Semicolon) return "M";
                                     return "";
                                   },
                                   [](char c) -> std::optional<Key> {
                                     // The mute key is found through the character it types, so
                                     // here it moves to the semicolon's key, and Key::M becomes
                                     // free to bind.
                                     if (c == 'm') return Key::Semicolon;
                                     return std::nullopt;
                                   }});
  EXPECT_EQ(
      findKeyClash(ControlBindings{}, KeyPlace::Battle2, ControlAction::Up, 0, code(Key::W)).value_or(""),
      "Z is P1's Up already");
  EXPECT_EQ(findKeyClash(ControlBindings{}, KeyPlace::Battle2, ControlAction::Up, 0, code(Key::Semicolon))
                .value_or(""),
            "M is the mute key");
  EXPECT_FALSE(findKeyClash(ControlBindings{}, KeyPlace::Battle2, ControlAction::Up, 0, code(Key::M)));
}

TEST(ControlBindings, APadsButtonsClashOnlyWithinThatPad) {
  ControlBindings b;
  EXPECT_EQ(findButtonClash(b, 1, ControlAction::Bomb, 1).value_or(""), "B is Pad 1's Fire already");
  EXPECT_FALSE(findButtonClash(b, 1, ControlAction::Bomb, 2));
  EXPECT_EQ(findButtonClash(b, 2, ControlAction::Fire, 8).value_or(""), "Back only goes back or pauses");
  EXPECT_FALSE(findButtonClash(b, 2, ControlAction::Pause, 8));
  // Pads are numbered from 1 in the calls but from 0 in the array, so this is pad 2. Its Fire is
  // button 1 by default, so both actions report the clash, and pad 1 is unaffected.
  b.pads[1].bomb = 1;
  EXPECT_TRUE(buttonClashes(b, 2, ControlAction::Bomb));
  EXPECT_TRUE(buttonClashes(b, 2, ControlAction::Fire));
  EXPECT_FALSE(buttonClashes(b, 1, ControlAction::Bomb));
}

TEST(ControlBindings, AClashInAStoredRecordIsFoundOnBothKeys) {
  ControlBindings b;
  b.battle[3].fire[1] = code(Key::I);  // P2's Up
  EXPECT_TRUE(keyClashes(b, KeyPlace::Battle4, ControlAction::Fire, 1));
  EXPECT_TRUE(keyClashes(b, KeyPlace::Battle2, ControlAction::Up, 0));
  EXPECT_FALSE(keyClashes(b, KeyPlace::Hero, ControlAction::Up, 0));
  // Many slots hold kNoKey, so comparing it like a key would report clashes between empty slots.
  EXPECT_FALSE(keyClashes(b, KeyPlace::Battle4, ControlAction::Fire, 0)) << "no key is no clash";
}

class StoredBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override { test::resetGameState(); }
  void TearDown() override {
    data_.reset();
    test::resetGameState();
  }
  // Built before SetUp runs; being optional, it can be removed in TearDown ahead of the last
  // reset.
  std::optional<test_support::TempDataDir> data_{std::in_place, "detonaut-bindings"};
};

TEST_F(StoredBindingsTest, BindingsRoundTripAndAnOlderRecordPlaysWithTheDefaults) {
  auto& prefs = engine::store::Preferences::instance();
  // With no bindings member at all the defaults apply, and the record does not count as
  // unreadable.
  prefs.setString("SAVE", R"({"controllerType":1,"musicVolume":50})");
  EXPECT_EQ(Save::getOptionsSave().bindings, ControlBindings{});

  OptionsSave options = Save::getOptionsSave();
  options.bindings.hero.bomb = {code(Key::B), code(Key::Space)};
  options.bindings.pads[2].fire = 3;
  Save::setOptionsSave(options);
  EXPECT_EQ(Save::getOptionsSave(), options);
  EXPECT_FALSE(prefs.hasKey("SAVE.unreadable"));
}

TEST_F(StoredBindingsTest, ABindingThatNamesNoKeyKeepsItsDefaultAndTheRestIsRead) {
  auto& prefs = engine::store::Preferences::instance();
  // Each slot and button is judged alone. 7 is no list, 9999 names no key, 4.5 is not whole and 99
  // is no button, so these keep their defaults, while 5 and the pad's 2 are taken beside them.
  prefs.setString("SAVE", R"({"bindings":{"hero":{"bomb":[5,"space"],"fire":7,"up":[9999]},)"
                          R"("battle":[{},{"left":[4.5]}],"pads":[{"bomb":2,"fire":99},"pad"]}})");
  const ControlBindings b = Save::getOptionsSave().bindings;
  EXPECT_EQ(b.hero.bomb, (PlaceKeys::Slots{5, kNoKey})) << "B read, the text keeps the default";
  EXPECT_EQ(b.hero.fire, ControlBindings::heroDefaults().fire);
  EXPECT_EQ(b.hero.up, ControlBindings::heroDefaults().up);
  // battleDefaults counts places from 1, the array from 0.
  EXPECT_EQ(b.battle[1].left, ControlBindings::battleDefaults(2).left);
  EXPECT_EQ(b.pads[0].bomb, 2);
  EXPECT_EQ(b.pads[0].fire, 1);
  EXPECT_EQ(b.pads[1], PadButtons{});
  EXPECT_TRUE(prefs.hasKey("SAVE.unreadable")) << "what could not be taken as written is kept aside";
}

TEST_F(StoredBindingsTest, PlayReadsTheBindingsAgainOnlyWhenTheRecordIsStored) {
  EXPECT_EQ(BindingsInUse::current().hero.bomb[0], code(Key::Space));
  OptionsSave options = Save::getOptionsSave();
  options.bindings.hero.bomb[0] = code(Key::B);
  Save::setOptionsSave(options);
  EXPECT_EQ(BindingsInUse::current().hero.bomb[0], code(Key::B));
  // A record written behind the game's back (another program) is read at the next start.
  engine::store::Preferences::instance().setString("SAVE", "{}");
  EXPECT_EQ(BindingsInUse::current().hero.bomb[0], code(Key::B));
  // A new Session drops the bindings read before, and "{}" then yields the default Space.
  Session::get() = Session{};  // the next start
  EXPECT_EQ(BindingsInUse::current().hero.bomb[0], code(Key::Space));
}

}  // namespace
}  // namespace game
