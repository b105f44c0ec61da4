// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/Preferences.h"
#include "game/persistence/Difficulty.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/PlayerSaves.h"
#include "game/persistence/RecordJson.h"
#include "game/persistence/RecordLimits.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"
#include "game/streams/StreamTestSupport.h"
#include "support/TempDataDir.h"

namespace game {
namespace {

using engine::store::Preferences;

// Every test gets a fresh data directory of its own.
class SaveTest : public ::testing::Test {
 protected:
  // The directory is held in an optional so that it is created here, after the state is reset, and
  // not along with the fixture object.
  void SetUp() override {
    test::resetGameState();
    dataDir_.emplace("detonaut-save");
  }
  // Undoes SetUp in reverse order: the directory goes first and the game state is reset last, so
  // values a test left behind, such as the session's mode and save slot, do not reach the next
  // test.
  void TearDown() override {
    dataDir_.reset();
    test::resetGameState();
  }

  // Reads the raw text past Save, so looking at a record does not itself repair or store it. A
  // missing key and an empty text both give "", which is why tests that must tell them apart ask
  // hasKey instead.
  static std::string stored(const std::string& key) { return Preferences::instance().getString(key, ""); }
  // Writes raw text past Save, which lets a test plant a record that Save would not have written.
  // A failed ASSERT here returns from this helper only; the test that called it is marked as
  // failed but runs on.
  static void store(const std::string& key, const std::string& text) {
    ASSERT_TRUE(Preferences::instance().setString(key, text));
  }

  std::optional<test_support::TempDataDir> dataDir_;
};

// The literal values pin the defaults themselves. Comparing with campaignDefaults() alone would
// still pass if a default were changed by mistake, because both sides would change together.
void expectCampaignDefaults(const PlayerData& data) {
  EXPECT_EQ(data.life, 3);
  EXPECT_FLOAT_EQ(data.speed, 3.0f);
  EXPECT_EQ(data.numberOfBombs, 1);
  EXPECT_EQ(data.explosionRange, 1);
  EXPECT_EQ(data.playedLevel, "Stage 1-1");
  EXPECT_EQ(data, Save::campaignDefaults());
}

TEST_F(SaveTest, FreshCampaignRecordIsStoredAsTheDefaultRecordMemberByMemberInOrder) {
  // The read has to come first: nothing is stored under this key yet, and it is getSave that
  // writes the record parsed below.
  expectCampaignDefaults(Save::getSave("single/player1"));

  // ordered_json keeps the members in the order of the text. The plain json type sorts them by
  // name, which would hide a change of order.
  const auto json = nlohmann::ordered_json::parse(stored("single/player1"));
  const std::vector<std::pair<std::string, nlohmann::ordered_json>> expected = {
      {"points", 0},
      {"bestPoints", 0},
      {"numberOfBombs", 1},
      {"speed", 3.0},
      {"explosionRange", 1},
      {"life", 3},
      {"isBombControl", false},
      {"layer", layerIndex("Player")},
      {"playedLevel", "Stage 1-1"},
      {"passedLevels", ""},
      {"difficulty", 0},
      {"playerNumber", 0},
      {"detonautSkin", 0},
      {"secondsPlayed", 0},
  };
  // Fatal on purpose: the loop below indexes expected by position, so a record with more members
  // than the list would read past its end.
  ASSERT_EQ(json.size(), expected.size());
  std::size_t i = 0;
  for (const auto& [member, value] : json.items()) {
    EXPECT_EQ(member, expected[i].first) << "member " << i;
    EXPECT_EQ(value, expected[i].second) << member;
    ++i;
  }
}

// The options and the shop are written and read back by the same list of members: the
// stored names stay as older builds wrote them ("joystic" too), in the same order, and a
// record of values play can use comes back whole, with nothing kept aside.
TEST_F(SaveTest, OptionsAndShopAreStoredMemberByMemberInOrderAndReadBackAsWritten) {
  // Lists the names of the top-level members in the order they were written; nested members, such
  // as the x and y of a button, are not listed.
  const auto membersOf = [](const std::string& text) {
    const auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> names;
    for (const auto& [member, value] : json.items()) names.push_back(member);
    return names;
  };

  // The values differ from the defaults, for example music 30 instead of 100 and botLevel HARD
  // instead of NORMAL, so a member that is not written or not read back shows up as a difference.
  // Fractions such as 5.5 and 8.25 are exact in binary, so a plain equality check holds after the
  // trip through text.
  OptionsSave options;
  options.controllerType = ControllerType::BUTTONS;
  options.isDynamic = false;
  options.upBtn = {1.0f, 2.0f};
  options.downBtn = {-3.0f, 4.0f};
  options.leftBtn = {5.5f, -6.0f};
  options.rightBtn = {7.0f, 8.25f};
  options.joystick = {410.5f, 333.25f};
  options.bomb = {-300.0f, 260.0f};
  options.fire = {-180.0f, 470.0f};
  options.musicVolume = 30;
  options.effectsVolume = 0;
  options.muted = true;
  options.bindings.hero.bomb[0] = 11;
  options.botLevel = BotLevel::HARD;
  ASSERT_TRUE(Save::setOptionsSave(options));
  EXPECT_EQ(membersOf(stored("SAVE")),
            (std::vector<std::string>{"controllerType", "isDynamic", "upBtn", "downBtn", "leftBtn",
                                      "rightBtn", "joystic", "bomb", "fire", "musicVolume", "effectsVolume",
                                      "muted", "bindings", "botLevel"}));
  EXPECT_EQ(Save::getOptionsSave(), options);
  // Decodes the text on disk directly as well, because Save can answer from what the run already
  // knows when a read fails.
  EXPECT_EQ(engine::store::fromJson<OptionsSave>(stored("SAVE")), options);

  ShopSave shop;
  shop.coins = 2500;
  shop.detonautSkin = DetonautSkins::SUPERMAN;
  // Reading marks the first skin and the skin in use as owned. Both are already true here;
  // otherwise the read would change the record and set the original aside.
  shop.boughtSkins = {true, false, true, true};
  shop.boughtBombControl = true;
  shop.boughtBlockPass = true;
  ASSERT_TRUE(Save::setShopSave(shop));
  EXPECT_EQ(membersOf(stored("SHOP")),
            (std::vector<std::string>{"coins", "detonautSkin", "boughtSkins", "boughtBombControl",
                                      "boughtBombPass", "boughtBlockPass"}));
  EXPECT_EQ(Save::getShopSave(), shop);
  EXPECT_EQ(engine::store::fromJson<ShopSave>(stored("SHOP")), shop);

  // Both records were inside their limits, so the reads above had nothing to repair and made no
  // copy.
  EXPECT_FALSE(Preferences::instance().hasKey("SAVE.unreadable"));
  EXPECT_FALSE(Preferences::instance().hasKey("SHOP.unreadable"));
}

TEST_F(SaveTest, BattleKeyAlwaysYieldsAndStoresBattleDefaults) {
  // Two player numbers, to show that the rule follows the Battle part of the key and not one
  // particular player.
  for (const std::string key : {"Battle/player1", "Battle/player4"}) {
    SCOPED_TRACE(key);
    PlayerData strong = Save::campaignDefaults();
    // Nine lives match neither the battle default of 1 nor the campaign default of 3, so the value
    // would be noticed if it came through.
    strong.life = 9;
    Save::setSave(key, strong);

    const PlayerData read = Save::getSave(key);
    EXPECT_EQ(read.life, 1);
    EXPECT_FLOAT_EQ(read.speed, 4.0f);
    EXPECT_EQ(read.explosionRange, 2);
    EXPECT_EQ(read.playedLevel, "Battle");
    // Compares the disk with what was read, so the stored text is shown to hold the battle record
    // too, not just the value handed to the caller.
    EXPECT_EQ(engine::store::fromJson<PlayerData>(stored(key)), read);
  }
}

struct UnusableRecord {
  // Becomes the last part of the test's name, so it has to be unique in the list and made of
  // letters, digits or underscores, as GoogleTest requires.
  const char* name;
  const char* text;
};

// Joins the fixture with the parameter, so a row runs as a test of its own with a fresh data
// directory and no copies left by other rows.
class UnusableRecordTest : public SaveTest, public ::testing::WithParamInterface<UnusableRecord> {};

TEST_P(UnusableRecordTest, IsReplacedByDefaultsAndKeptAside) {
  store("multi2/player1", GetParam().text);

  // This read does the work that the next two checks look at: it stores the defaults under the key
  // and moves the original text to the ".unreadable" key.
  expectCampaignDefaults(Save::getSave("multi2/player1"));
  EXPECT_EQ(engine::store::fromJson<PlayerData>(stored("multi2/player1")), Save::campaignDefaults());
  EXPECT_EQ(stored("multi2/player1.unreadable"), GetParam().text);
}

// The rows are either not a JSON object or have no usable text in playedLevel, and then the whole
// record is given up. In the first row the valid points of 120 and life of 2 are lost and come
// back as 0 and 3. A level name that is text but unknown is handled more mildly; see NoSuchLevel
// further down.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnusableRecordTest,
    ::testing::Values(UnusableRecord{"NoPlayedLevel", R"({"points":120,"life":2,"speed":3.5})"},
                      UnusableRecord{"EmptyPlayedLevel", R"({"points":120,"playedLevel":""})"},
                      UnusableRecord{"NotJson", "Stage 4-2 and 3 lives"},
                      UnusableRecord{"CutShort", R"({"points":120,"playedLevel":"Stage 2)"},
                      UnusableRecord{"PlayedLevelNotText", R"({"points":120,"playedLevel":7})"},
                      UnusableRecord{"NotAnObject", "[1,2,3]"}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Records an old build, a crash or a curious player left: every one still reads, each
// member on its own, into values play can use. Only changed values set the original aside.
struct DamagedRecord {
  const char* name;
  const char* text;
  // A plain function pointer, so a row's lambda cannot capture anything; it judges the record only
  // by the argument it is given.
  void (*expect)(const PlayerData&);
  // True when at least one value had to be changed on reading. Members that are merely missing do
  // not count as changed.
  bool keptAside;
};

class DamagedRecordTest : public SaveTest, public ::testing::WithParamInterface<DamagedRecord> {};

TEST_P(DamagedRecordTest, ReadsIntoRangeAndKeepsTheOriginalOnlyWhenSomethingChanged) {
  const DamagedRecord& c = GetParam();
  store("single/player1", c.text);
  // The checks on the store below depend on this call, since repairing and setting aside happen
  // while the record is read.
  const PlayerData read = Save::getSave("single/player1");
  c.expect(read);

  EXPECT_EQ(Preferences::instance().hasKey("single/player1.unreadable"), c.keptAside);
  if (c.keptAside) {
    EXPECT_EQ(stored("single/player1.unreadable"), c.text);
    // The repaired record replaced it, so the next read is clean and sets nothing aside.
    EXPECT_EQ(engine::store::fromJson<PlayerData>(stored("single/player1")), read);
    // A second read of the repaired record must change nothing; if a repair produced a value that
    // is itself out of range, another copy would appear under the ".2" key.
    EXPECT_EQ(Save::getSave("single/player1"), read);
    EXPECT_FALSE(Preferences::instance().hasKey("single/player1.unreadable.2"));
  } else {
    EXPECT_EQ(stored("single/player1"), c.text) << "a record read as written is not rewritten";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedRecordTest,
    ::testing::Values(
        DamagedRecord{"OnlyPlayedLevel", R"({"playedLevel":"Stage 1-1"})",
                      [](const PlayerData& d) { EXPECT_EQ(d, Save::campaignDefaults()); }, false},
        DamagedRecord{"MissingMembersTakeDefaults", R"({"playedLevel":"Stage 3-2","points":450,"life":5})",
                      [](const PlayerData& d) {
                        // Three members are given and kept; the others are filled in from the
                        // campaign defaults. Filling gaps leaves the stored text as it is.
                        EXPECT_EQ(d.playedLevel, "Stage 3-2");
                        EXPECT_EQ(d.points, 450);
                        EXPECT_EQ(d.life, 5);
                        EXPECT_EQ(d.numberOfBombs, 1);
                        EXPECT_FLOAT_EQ(d.speed, 3.0f);
                        EXPECT_EQ(d.explosionRange, 1);
                        EXPECT_EQ(d.layer, layerIndex("Player"));
                      },
                      false},
        DamagedRecord{"WholeNumbersAndBoolsInOtherForms",
                      R"({"playedLevel":"Stage 1-2","life":3.0,"numberOfBombs":2.0,"isBombControl":1})",
                      [](const PlayerData& d) {
                        // A whole number written as 3.0 and a bool written as 1 mean the same
                        // value, so they are accepted without counting as a change. The life of
                        // 2.6 in a later row is not a whole number, and that row does keep the
                        // original.
                        EXPECT_EQ(d.life, 3);
                        EXPECT_EQ(d.numberOfBombs, 2);
                        EXPECT_TRUE(d.isBombControl);
                      },
                      false},
        DamagedRecord{
            "HugeRange", R"({"playedLevel":"Stage 1-1","explosionRange":2147483647})",
            [](const PlayerData& d) { EXPECT_EQ(d.explosionRange, RecordLimits::kMaxExplosionRange); }, true},
        DamagedRecord{"BillionBombs", R"({"playedLevel":"Stage 1-1","numberOfBombs":1000000000})",
                      [](const PlayerData& d) { EXPECT_EQ(d.numberOfBombs, RecordLimits::kMaxBombs); }, true},
        DamagedRecord{"BeyondEveryInteger",
                      R"({"playedLevel":"Stage 1-1","numberOfBombs":1e300,"points":-1e300})",
                      [](const PlayerData& d) {
                        // Converting a double this large to an integer is undefined in C++, so the
                        // limits have to be applied before the conversion. 1e300 ends at the upper
                        // limit for bombs and -1e300 at 0, the lower limit for points.
                        EXPECT_EQ(d.numberOfBombs, RecordLimits::kMaxBombs);
                        EXPECT_EQ(d.points, 0);
                      },
                      true},
        DamagedRecord{
            "NegativeLivesSpeedAndBombs",
            R"({"playedLevel":"Stage 1-1","life":-5,"speed":-3,"numberOfBombs":-1,"explosionRange":0})",
            [](const PlayerData& d) {
              // The lower limits differ by member: life may go down to 0, while bombs and
              // explosion range stop at 1 and speed stops at its own minimum.
              EXPECT_EQ(d.life, 0);
              EXPECT_FLOAT_EQ(d.speed, RecordLimits::kMinSpeed);
              EXPECT_EQ(d.numberOfBombs, 1);
              EXPECT_EQ(d.explosionRange, 1);
            },
            true},
        DamagedRecord{"UnknownLayerSkinAndDifficulty",
                      R"({"playedLevel":"Stage 1-3","layer":77,"detonautSkin":57,"difficulty":9,"life":2})",
                      [](const PlayerData& d) {
                        // Layer, skin and difficulty are choices, not amounts, so an unknown one
                        // takes the default instead of the nearest valid number: 77, 57 and 9 are
                        // not clamped. The life of 2 beside them is kept. The next row shows that
                        // a layer also has to be one a hero can use.
                        EXPECT_EQ(d.layer, layerIndex("Player"));
                        EXPECT_EQ(d.detonautSkin, DetonautSkins::DEFAULT);
                        EXPECT_EQ(d.difficulty, 0);
                        EXPECT_EQ(d.life, 2);
                      },
                      true},
        DamagedRecord{"LayerThatIsNoHeroLayer", R"({"playedLevel":"Stage 1-1","layer":12})",
                      [](const PlayerData& d) { EXPECT_EQ(d.layer, layerIndex("Player")); }, true},
        DamagedRecord{
            "WrongTypesKeepTheirDefaultsOnly",
            R"({"life":"three","speed":"fast","isBombControl":"yes","points":[1],"playedLevel":"Stage 2-1"})",
            [](const PlayerData& d) {
              // A value of the wrong type costs only its own member. The four bad ones take their
              // defaults, while the level they share the record with is kept.
              EXPECT_EQ(d.life, 3);
              EXPECT_FLOAT_EQ(d.speed, 3.0f);
              EXPECT_FALSE(d.isBombControl);
              EXPECT_EQ(d.points, 0);
              EXPECT_EQ(d.playedLevel, "Stage 2-1");
            },
            true},
        DamagedRecord{"FractionWhereAWholeNumberBelongs", R"({"playedLevel":"Stage 1-1","life":2.6})",
                      [](const PlayerData& d) { EXPECT_EQ(d.life, 3); }, true},
        DamagedRecord{"NoSuchLevel", R"({"playedLevel":"Stage 9-9","points":300})",
                      [](const PlayerData& d) {
                        // The unknown level falls back to the first stage, but the 300 points
                        // survive. This is the difference from a missing or empty playedLevel,
                        // where the whole record is replaced.
                        EXPECT_EQ(d.playedLevel, "Stage 1-1");
                        EXPECT_EQ(d.points, 300);
                      },
                      true},
        DamagedRecord{"TextThatIsNoLevelName", R"({"playedLevel":"Survival\u0001","points":300})",
                      [](const PlayerData& d) { EXPECT_EQ(d.playedLevel, "Stage 1-1"); }, true}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(SaveTest, EachDamagedCopyIsKeptBesideTheEarlierOnes) {
  const std::vector<std::string> texts = {"first broken", R"({"playedLevel":"Stage 1-1","life":-1})",
                                          "third broken"};
  // One text per way of being damaged: the first and third are no JSON at all, the second parses
  // but holds a life of -1. They share one numbering.
  for (const std::string& text : texts) {
    // Overwrites the repaired record that the previous round left under the key, so the next read
    // meets damaged text again.
    store("single/player1", text);
    Save::getSave("single/player1");
  }
  // The first copy has no number and counting starts at 2, so the order in which the texts were
  // damaged can be read from the keys.
  EXPECT_EQ(stored("single/player1.unreadable"), texts[0]);
  EXPECT_EQ(stored("single/player1.unreadable.2"), texts[1]);
  EXPECT_EQ(stored("single/player1.unreadable.3"), texts[2]);
}

TEST_F(SaveTest, ErasedRecordReadsAsDefaultsWithNothingKeptAside) {
  PlayerData data = Save::campaignDefaults();
  data.points = 4000;
  Save::setSave("survival/player1", data);
  // Passing nullopt instead of a record erases what was stored, here the 4000 points.
  Save::setSave("survival/player1", std::nullopt);
  EXPECT_EQ(stored("survival/player1"), "");

  expectCampaignDefaults(Save::getSave("survival/player1"));
  // An erased record counts as absent, not as damaged, so the defaults take its place without an
  // empty copy being put aside.
  EXPECT_FALSE(Preferences::instance().hasKey("survival/player1.unreadable"));
}

TEST_F(SaveTest, StoredRecordReadsBackUnchangedAfterReopening) {
  // The values lie within the limits play accepts; one outside them would be repaired on reading
  // and the comparison at the end would fail.
  PlayerData data(2, 4, 4.5f, 3, 7, true, layerIndex("BombAndBlockPass"), 9000, 1200, DetonautSkins::BATMAN);
  data.playedLevel = "Stage 3-8";
  data.passedLevels = "1,2,3";
  data.difficulty = static_cast<std::int32_t>(Difficulty::HARD);
  Save::setSave("multi3/player2", data);

  // Closing the store and opening the same directory again makes the read below depend on what
  // reached the file, not on the connection that wrote it.
  Preferences::instance().close();
  ASSERT_TRUE(Preferences::instance().open(dataDir_->path()).ok);
  EXPECT_EQ(Save::getSave("multi3/player2"), data);
}

TEST_F(SaveTest, OutOfRangeEnumerationsFromDiskReadAsDefaults) {
  store("single/player1", R"({"life":2,"layer":77,"playedLevel":"Stage 1-3","detonautSkin":57})");
  const PlayerData read = Save::getSave("single/player1");
  EXPECT_EQ(read.life, 2);
  EXPECT_EQ(read.detonautSkin, DetonautSkins::DEFAULT);
  EXPECT_EQ(read.layer, layerIndex("Player"));

  // A negative number is as unknown as one that is too large: skin -4 reads as the default, and
  // the 30 coins beside it are kept.
  store("SHOP", R"({"coins":30,"detonautSkin":-4})");
  EXPECT_EQ(Save::getShopSave().detonautSkin, DetonautSkins::DEFAULT);
  EXPECT_EQ(Save::getShopSave().coins, 30);

  // Only the controller type is given and 12 is none of the known ones, so it falls back to the
  // joystick.
  store("SAVE", R"({"controllerType":12})");
  EXPECT_EQ(Save::getOptionsSave().controllerType, ControllerType::JOYSTICK);
}

TEST_F(SaveTest, FreshShopOwnsOnlyTheDefaultSkinAndIsNotStored) {
  // Unlike a campaign record, a missing shop is not written by being read, as the check on the key
  // below confirms.
  const ShopSave shop = Save::getShopSave();
  EXPECT_EQ(shop.coins, 0);
  EXPECT_EQ(shop.detonautSkin, DetonautSkins::DEFAULT);
  EXPECT_EQ(shop.boughtSkins, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_FALSE(Preferences::instance().hasKey("SHOP"));

  const auto json = nlohmann::ordered_json::parse(engine::store::toJson(shop));
  // The list is written at full length even when only the first skin is owned.
  EXPECT_EQ(json["boughtSkins"].size(), 4u);
}

TEST_F(SaveTest, ShopRecordRoundTripsAndUnreadableShopReadsAsNew) {
  ShopSave shop;
  shop.coins = 250;
  shop.detonautSkin = DetonautSkins::YELLOW_DETONAUT;
  shop.boughtSkins = {true, true, false, true};
  Save::setShopSave(shop);
  EXPECT_EQ(Save::getShopSave(), shop);

  store("SHOP", "{broken");
  // Text that was read but cannot be parsed gives a new shop, and the 250 coins stored just before
  // are not brought back. That differs from a store that is locked, where play goes on with the
  // values the run already knows.
  EXPECT_EQ(Save::getShopSave(), ShopSave{});
  EXPECT_EQ(stored("SHOP"), "{broken") << "reading never stores the shop";
  EXPECT_EQ(stored("SHOP.unreadable"), "{broken");
  // The broken text is still under the key, so this read meets it a second time. Setting it aside
  // again on each read would pile up copies of the same text.
  Save::getShopSave();
  EXPECT_FALSE(Preferences::instance().hasKey("SHOP.unreadable.2")) << "the same text is kept once";
  store("SHOP", "{broken again");
  Save::getShopSave();
  EXPECT_EQ(stored("SHOP.unreadable"), "{broken") << "a second damaged copy never overwrites the first";
  EXPECT_EQ(stored("SHOP.unreadable.2"), "{broken again");
}

// The shop and options records get the care of the player records: each member is read on
// its own and brought into range; what could not be taken as written is kept aside.
struct DamagedOther {
  const char* name;
  // Selects the record under test, SHOP or SAVE; the ".unreadable" key is built from it.
  const char* key;
  const char* text;
  // Takes no argument because the shop and the options are different types; the row's function
  // reads the one it needs.
  void (*expect)();
  bool keptAside;
};

class DamagedOtherRecordTest : public SaveTest, public ::testing::WithParamInterface<DamagedOther> {};

TEST_P(DamagedOtherRecordTest, ReadsMemberByMember) {
  const DamagedOther& c = GetParam();
  store(c.key, c.text);
  // Must run before the checks below, because the row's function makes the read that sets the
  // original aside. Unlike the player records, the stored text is not expected to be replaced by a
  // repaired one.
  c.expect();
  EXPECT_EQ(Preferences::instance().hasKey(std::string(c.key) + ".unreadable"), c.keptAside);
  if (c.keptAside) {
    EXPECT_EQ(stored(std::string(c.key) + ".unreadable"), c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedOtherRecordTest,
    ::testing::Values(
        DamagedOther{"NegativeCoins", "SHOP", R"({"coins":-40,"detonautSkin":1,"boughtSkins":[true,true]})",
                     [] {
                       const ShopSave shop = Save::getShopSave();
                       // Coins are an amount, so -40 goes to the nearest limit, 0. The list names
                       // only two skins, and the two it leaves out count as not owned.
                       EXPECT_EQ(shop.coins, 0);
                       EXPECT_EQ(shop.detonautSkin, DetonautSkins::YELLOW_DETONAUT);
                       EXPECT_EQ(shop.boughtSkins, (std::array<bool, 4>{true, true, false, false}));
                     },
                     true},
        DamagedOther{"CoinsBeyondEveryInteger", "SHOP", R"({"coins":1e12})",
                     [] { EXPECT_EQ(Save::getShopSave().coins, RecordLimits::kMaxCoins); }, true},
        DamagedOther{"WrongTypesKeepTheirDefaultsOnly", "SHOP",
                     R"({"coins":"lots","detonautSkin":2,"boughtSkins":[true,"no",true,1]})",
                     [] {
                       const ShopSave shop = Save::getShopSave();
                       EXPECT_EQ(shop.coins, 0);
                       EXPECT_EQ(shop.detonautSkin, DetonautSkins::BATMAN);
                       // The list is read entry by entry: "no" is no bool and takes that entry's
                       // default, false, while 1 is accepted as true.
                       EXPECT_EQ(shop.boughtSkins, (std::array<bool, 4>{true, false, true, true}));
                     },
                     true},
        DamagedOther{
            "TheSkinInUseIsOwned", "SHOP", R"({"coins":5,"detonautSkin":3,"boughtSkins":[false]})",
            [] {
              // The record says that no skin is owned, yet skin 3 is in use. Reading adds the
              // default skin and the one in use, and because that changes the list, the original
              // is kept aside.
              EXPECT_EQ(Save::getShopSave().boughtSkins, (std::array<bool, 4>{true, false, false, true}));
            },
            true},
        DamagedOther{"PartialShop", "SHOP", R"({"coins":12.0})",
                     [] {
                       // 12.0 is a whole number and the other members are merely missing, so
                       // nothing counts as changed and no copy is made.
                       ShopSave expected;
                       expected.coins = 12;
                       EXPECT_EQ(Save::getShopSave(), expected);
                     },
                     false},
        DamagedOther{"OptionsOutOfRange", "SAVE",
                     R"({"controllerType":1.0,"isDynamic":0,"bomb":{"x":1e30,"y":-20},"fire":{"x":"left"}})",
                     [] {
                       const OptionsSave o = Save::getOptionsSave();
                       // 1.0 and 0 are taken as a whole number and a bool, so they are not what
                       // sets this record aside; the two button positions are.
                       EXPECT_EQ(o.controllerType, ControllerType::BUTTONS);
                       EXPECT_FALSE(o.isDynamic);
                       // The coordinates are limited separately: x is cut from 1e30 to the largest
                       // offset, while y stays at -20.
                       EXPECT_EQ(o.bomb, engine::Vec2(RecordLimits::kMaxControlOffset, -20));
                       EXPECT_EQ(o.fire, OptionsSave{}.fire);
                       EXPECT_EQ(o.joystick, OptionsSave{}.joystick);
                     },
                     true},
        DamagedOther{"OptionsNotJson", "SAVE", "controls: joystick",
                     [] { EXPECT_EQ(Save::getOptionsSave(), OptionsSave{}); }, true},
        DamagedOther{"PartialOptions", "SAVE", R"({"controllerType":1,"upBtn":{"x":7}})",
                     [] {
                       const OptionsSave o = Save::getOptionsSave();
                       EXPECT_EQ(o.controllerType, ControllerType::BUTTONS);
                       // Only x is given, so y keeps the default of this button, 50, instead of
                       // becoming 0.
                       EXPECT_EQ(o.upBtn, engine::Vec2(7, 50));
                       EXPECT_EQ(o.downBtn, OptionsSave{}.downBtn);
                       // A record from before the sound options: full volume, sound on.
                       EXPECT_EQ(o.musicVolume, 100);
                       EXPECT_EQ(o.effectsVolume, 100);
                       EXPECT_FALSE(o.muted);
                     },
                     false},
        // Written before the bots' level was kept: they play as Normal.
        DamagedOther{"OptionsFromBeforeTheBotLevel", "SAVE",
                     R"({"controllerType":1,"isDynamic":false,"upBtn":{"x":100.0,"y":50.0},)"
                     R"("downBtn":{"x":0.0,"y":50.0},"leftBtn":{"x":50.0,"y":100.0},)"
                     R"("rightBtn":{"x":50.0,"y":0.0},"joystic":{"x":375.0,"y":375.0},)"
                     R"("bomb":{"x":-322.0,"y":245.0},"fire":{"x":-201.0,"y":453.0}})",
                     [] {
                       const OptionsSave o = Save::getOptionsSave();
                       EXPECT_EQ(o.controllerType, ControllerType::BUTTONS);
                       EXPECT_EQ(o.botLevel, BotLevel::NORMAL);
                     },
                     false},
        DamagedOther{"NoSuchBotLevel", "SAVE", R"({"controllerType":1,"botLevel":7})",
                     [] {
                       const OptionsSave o = Save::getOptionsSave();
                       EXPECT_EQ(o.controllerType, ControllerType::BUTTONS);
                       // A level of 7 is unknown and reads as Normal, just like the missing level
                       // in the row above, but here a written value was changed, so the original
                       // is kept.
                       EXPECT_EQ(o.botLevel, BotLevel::NORMAL);
                     },
                     true},
        DamagedOther{"VolumesOffTheirSteps", "SAVE", R"({"musicVolume":250,"effectsVolume":44,"muted":1})",
                     [] {
                       const OptionsSave o = Save::getOptionsSave();
                       // Two separate rules: 250 is cut to the upper limit of 100, while 44 is
                       // within range but between two steps and moves to 40.
                       EXPECT_EQ(o.musicVolume, 100);
                       EXPECT_EQ(o.effectsVolume, 40);
                       EXPECT_TRUE(o.muted);
                     },
                     true},
        DamagedOther{"VolumesOfTheWrongType", "SAVE", R"({"musicVolume":"loud","effectsVolume":-5})",
                     [] {
                       const OptionsSave o = Save::getOptionsSave();
                       // Text instead of a number gives the default, full volume; a number below
                       // the range gives the nearest limit, so -5 becomes silence and not 100.
                       EXPECT_EQ(o.musicVolume, 100);
                       EXPECT_EQ(o.effectsVolume, 0);
                     },
                     true}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(SaveTest, FreshOptionsAreTheDefaultLayoutAndNotStored) {
  // Written as literals because other tests compare with OptionsSave{}, which would follow a
  // changed default without failing.
  const OptionsSave options = Save::getOptionsSave();
  EXPECT_EQ(options.controllerType, ControllerType::JOYSTICK);
  EXPECT_TRUE(options.isDynamic);
  EXPECT_EQ(options.upBtn, engine::Vec2(100, 50));
  EXPECT_EQ(options.downBtn, engine::Vec2(0, 50));
  EXPECT_EQ(options.leftBtn, engine::Vec2(50, 100));
  EXPECT_EQ(options.rightBtn, engine::Vec2(50, 0));
  EXPECT_EQ(options.joystick, engine::Vec2(375, 375));
  EXPECT_EQ(options.bomb, engine::Vec2(-322, 245));
  EXPECT_EQ(options.fire, engine::Vec2(-201, 453));
  EXPECT_FALSE(Preferences::instance().hasKey("SAVE"));
}

TEST_F(SaveTest, TheSoundOptionsFollowTheOlderMembersAndReadBack) {
  OptionsSave options;
  options.musicVolume = 30;
  options.effectsVolume = 0;
  options.muted = true;
  ASSERT_TRUE(Save::setOptionsSave(options));
  EXPECT_EQ(Save::getOptionsSave(), options);
  EXPECT_FALSE(Preferences::instance().hasKey("SAVE.unreadable"));

  // Older builds read the members they know, in the place they always were.
  const auto json = nlohmann::ordered_json::parse(stored("SAVE"));
  std::vector<std::string> names;
  for (auto it = json.begin(); it != json.end(); ++it) names.push_back(it.key());
  // The names as they are stored, including the spelling "joystic"; the member in code is called
  // joystick.
  const std::vector<std::string> older{"controllerType", "isDynamic", "upBtn", "downBtn", "leftBtn",
                                       "rightBtn",       "joystic",   "bomb",  "fire"};
  // Guards the fixed positions used below, and the comparison that reads as many names as the
  // older list has. At least, not exactly, so that members added later at the end do not break
  // this test.
  ASSERT_GE(names.size(), older.size() + 3);
  EXPECT_TRUE(std::equal(older.begin(), older.end(), names.begin()));
  EXPECT_EQ(names[older.size()], "musicVolume");
  EXPECT_EQ(names[older.size() + 1], "effectsVolume");
  EXPECT_EQ(names[older.size() + 2], "muted");
}

TEST_F(SaveTest, StoringOptionsPublishesThemAfterTheyAreOnDisk) {
  OptionsSave options;
  options.controllerType = ControllerType::BUTTONS;
  options.bomb = {-300.5f, 200};

  // Both lists are declared before the subscription, whose callback refers to them, so they are
  // destroyed after it.
  std::vector<OptionsSave> published;
  std::vector<OptionsSave> storedWhenPublished;
  auto subscription = Save::changeOptionsSave().subscribe([&](const OptionsSave& o) {
    published.push_back(o);
    // Reads the options back from inside the callback. If they were published before being
    // written, this would record the earlier options and the last check would fail.
    storedWhenPublished.push_back(Save::getOptionsSave());
  });
  EXPECT_TRUE(Save::setOptionsSave(options));

  // Comparing with a list of one also shows that a single store publishes exactly once.
  EXPECT_EQ(published, std::vector<OptionsSave>{options});
  EXPECT_EQ(storedWhenPublished, std::vector<OptionsSave>{options});
}

TEST_F(SaveTest, TheBotLevelIsStoredAfterEveryOlderMember) {
  OptionsSave options;
  options.botLevel = BotLevel::HARD;
  ASSERT_TRUE(Save::setOptionsSave(options));
  EXPECT_EQ(Save::getOptionsSave().botLevel, BotLevel::HARD);
  const std::string text = Preferences::instance().getString("SAVE", "");
  // After the older members and the sound and keys that came before it.
  EXPECT_NE(text.find(R"("fire":{"x":-201.0,"y":453.0},"musicVolume")"), std::string::npos) << text;
  // The closing brace is part of the text searched for, so it matches botLevel as the last member
  // of the object.
  EXPECT_GT(text.find(R"("botLevel":2})"), text.find(R"("bindings")")) << text;
  // 13 is the length of "botLevel":2} with its quotes and brace: 10 for the quoted name, then the
  // colon, the digit and the brace. The record must end there, with nothing after it.
  EXPECT_EQ(text.substr(text.size() - 13), R"("botLevel":2})") << text;
}

TEST_F(SaveTest, HeroKeyUsesSaveModeExceptOnTheClient) {
  // The slot stays the same for both checks; only the mode changes, so the different keys come
  // from the mode alone. A client uses "temp", which keeps its hero out of the player's own save
  // slots.
  Session::get().saveSlot = "multi2";
  Session::setMode(GameModeState::SERVER_MULTIPLAYER);
  EXPECT_EQ(SaveKeys::heroKey(2), "multi2/player2");
  Session::setMode(GameModeState::CLIENT_MULTIPLAYER);
  EXPECT_EQ(SaveKeys::heroKey(2), "temp/player2");
}

TEST_F(SaveTest, TemporaryPowerUpRecordsAreEmptySharedAndNeverStored) {
  PlayerData& first = PlayerSaves::GetFirstPlayer();
  // An empty record is not the campaign default: it has 0 bombs where a new campaign has 1.
  EXPECT_EQ(first, PlayerData{});
  // Changes the shared record through the reference; the next call sees the 4 bombs, while the
  // second player's record stays at 0.
  first.numberOfBombs = 4;
  EXPECT_EQ(PlayerSaves::GetFirstPlayer().numberOfBombs, 4);
  EXPECT_EQ(PlayerSaves::GetSecondPlayer().numberOfBombs, 0);
  EXPECT_EQ(stored("single/player1"), "");
}

TEST(LayerNamesTest, HeroLayersHaveDistinctIndicesThatMapBack) {
  std::vector<int> seen;
  // Needs no fixture, because the layer names are looked up without touching the store.
  for (const char* name : {"Player", "BombPass", "BlockPass", "BombAndBlockPass"}) {
    const int index = layerIndex(name);
    // Fatal, since an index outside the table would make the checks that follow meaningless.
    ASSERT_GE(index, 0) << name;
    ASSERT_LT(index, kLayerCount) << name;
    EXPECT_EQ(layerName(index), name);
    // Counted before the index is added to the list, so a match can only come from an earlier
    // name.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), index), 0) << name;
    seen.push_back(index);
  }
  // An unknown or empty name gives -1, and -1 in turn gives an empty name, so a failed lookup can
  // be passed on without reading outside the table.
  EXPECT_EQ(layerIndex("No Such Layer"), -1);
  EXPECT_EQ(layerIndex(""), -1);
  EXPECT_EQ(layerName(-1), "");
  // The first index past the end; valid ones run from 0 to kLayerCount - 1.
  EXPECT_EQ(layerName(kLayerCount), "");
}

}  // namespace
}  // namespace game
