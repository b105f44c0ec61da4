// SPDX-License-Identifier: GPL-3.0-or-later
// A store written by an older build: the player, options and shop records it holds read
// the same today, and writing them back gives the very texts that build wrote, stored
// spellings ("joystic") included.
//
// tests/fixtures/persistence/older-build/prefs.sqlite3 was written by the build before the
// names were put in plain English, through its own Save calls; the expected readings below
// are that build's own readings of the same store (the player records read with the shop's
// upgrades applied, as getSave always does).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/Preferences.h"
#include "game/persistence/RecordJson.h"
#include "game/persistence/Save.h"
#include "game/streams/StreamTestSupport.h"
#include "support/TempDataDir.h"

namespace game {
namespace {

using engine::store::Preferences;

const std::vector<std::pair<std::string, std::string>> kStoredByOlderBuild = {
    {"SAVE",
     R"({"controllerType":1,"isDynamic":false,"upBtn":{"x":120.0,"y":60.0},"downBtn":{"x":10.0,"y":40.0},)"
     R"("leftBtn":{"x":-30.0,"y":110.0},"rightBtn":{"x":75.0,"y":-5.0},"joystic":{"x":410.5,"y":333.25},)"
     R"("bomb":{"x":-300.0,"y":260.0},"fire":{"x":-180.0,"y":470.0}})"},
    {"SHOP",
     R"({"coins":2500,"detonautSkin":3,"boughtSkins":[true,false,true,true],"boughtBombControl":true,)"
     R"("boughtBombPass":false,"boughtBlockPass":true})"},
    {"multi2/player2",
     R"({"points":400,"bestPoints":0,"numberOfBombs":2,"speed":2.25,"explosionRange":3,"life":2,)"
     R"("isBombControl":false,"layer":9,"playedLevel":"Stage 2-1","passedLevels":"","difficulty":0,)"
     R"("playerNumber":2,"detonautSkin":1})"},
    {"single/player1",
     R"({"points":12345,"bestPoints":67890,"numberOfBombs":4,"speed":3.5,"explosionRange":5,"life":7,)"
     R"("isBombControl":true,"layer":11,"playedLevel":"Stage 3-5",)"
     R"("passedLevels":"1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1","difficulty":2,"playerNumber":1,)"
     R"("detonautSkin":2})"},
};

class OlderBuildStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetGameState();
    dataDir_.emplace("detonaut-older-store");
    Preferences::instance().close();
    std::filesystem::copy_file(
        std::filesystem::path(DETONAUT_TEST_FIXTURES) / "persistence/older-build/prefs.sqlite3",
        dataDir_->path() / "prefs.sqlite3", std::filesystem::copy_options::overwrite_existing);
    const auto opened = Preferences::instance().open(dataDir_->path());
    ASSERT_TRUE(opened.ok && opened.message.empty()) << opened.message;
  }
  void TearDown() override {
    dataDir_.reset();
    test::resetGameState();
  }

  std::optional<test_support::TempDataDir> dataDir_;
};

// The older build's text, member for member, with only members it did not know after it.
::testing::AssertionResult keepsOlderText(const std::string& text, const std::string& older) {
  const std::string open = older.substr(0, older.size() - 1);
  if (text == older || (text.rfind(open, 0) == 0 && text.size() > open.size() && text[open.size()] == ','))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << text << "\n does not begin with the older text\n" << older;
}

TEST_F(OlderBuildStoreTest, TheRecordsReadAsTheOlderBuildReadThem) {
  ASSERT_EQ(Preferences::instance().entries(), kStoredByOlderBuild);

  const OptionsSave options = Save::getOptionsSave();
  EXPECT_EQ(options.controllerType, ControllerType::BUTTONS);
  EXPECT_FALSE(options.isDynamic);
  EXPECT_EQ(options.joystick, (engine::Vec2{410.5f, 333.25f}));
  EXPECT_EQ(options.fire, (engine::Vec2{-180.0f, 470.0f}));
  EXPECT_TRUE(keepsOlderText(engine::store::toJson(options), kStoredByOlderBuild[0].second));

  EXPECT_EQ(engine::store::toJson(Save::getShopSave()), kStoredByOlderBuild[1].second);

  // The shop's bomb control and block pass reach the upgraded records when they are read.
  PlayerData second = *engine::store::fromJson<PlayerData>(kStoredByOlderBuild[2].second);
  second.isBombControl = true;
  second.layer = 11;
  EXPECT_EQ(Save::getSave("multi2/player2"), second);
  EXPECT_TRUE(
      keepsOlderText(engine::store::toJson(Save::getSave("single/player1")), kStoredByOlderBuild[3].second));

  // Reading changed nothing on disk.
  EXPECT_EQ(Preferences::instance().entries(), kStoredByOlderBuild);
}

TEST_F(OlderBuildStoreTest, WritingTheRecordsBackStoresTheOlderBuildsTexts) {
  ASSERT_TRUE(Save::setOptionsSave(Save::getOptionsSave()));
  ASSERT_TRUE(Save::setShopSave(Save::getShopSave()));
  ASSERT_TRUE(Save::setSave("single/player1", Save::getSave("single/player1")));
  const auto entries = Preferences::instance().entries();
  ASSERT_EQ(entries.size(), kStoredByOlderBuild.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].first, kStoredByOlderBuild[i].first);
    EXPECT_TRUE(keepsOlderText(entries[i].second, kStoredByOlderBuild[i].second));
  }
}

}  // namespace
}  // namespace game
