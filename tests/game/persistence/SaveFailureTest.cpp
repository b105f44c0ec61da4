// SPDX-License-Identifier: GPL-3.0-or-later
// A store that fails for a while: a record that could not be read is never replaced by the
// defaults, play goes on from what the run knows, and the player is told once per cause
// and again when saving works.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/store/Preferences.h"
#include "game/menus/MenuNotice.h"
#include "game/persistence/RecordJson.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveHealth.h"
#include "game/persistence/SaveKeys.h"
#include "game/scenes/Content.h"
#include "game/streams/StreamTestSupport.h"
#include "support/StoreLock.h"
#include "support/TempDataDir.h"

namespace game {
namespace {

using engine::store::Preferences;
using test_support::StoreLock;

class SaveFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetGameState();
    dataDir_.emplace("detonaut-save-failure");
    // Another program's lock is waited for this long, not the game's five seconds.
    Preferences::instance().setBusyWait(std::chrono::milliseconds(100));
  }
  void TearDown() override {
    Preferences::instance().setBusyWait(Preferences::kBusyWait);
    dataDir_.reset();
    test::resetGameState();
  }
  std::filesystem::path file() const { return dataDir_->path() / "prefs.sqlite3"; }
  static std::string onDisk(const std::string& key) { return Preferences::instance().getString(key, ""); }

  /// A campaign well under way, written by an earlier run.
  static PlayerData progress() {
    PlayerData record = Save::campaignDefaults();
    record.playedLevel = "Stage 3-4";
    record.passedLevels = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19";
    record.points = 48200;
    record.numberOfBombs = 4;
    return record;
  }

  std::optional<test_support::TempDataDir> dataDir_;
};

TEST_F(SaveFailureTest, ARecordThatCannotBeReadIsNeverReplacedByTheDefaults) {
  const std::string key = SaveKeys::playerKey(SaveKeys::SINGLE, 1);
  const std::string earlier = engine::store::toJson(progress());
  ASSERT_TRUE(Preferences::instance().setString(key, earlier));

  StoreLock other(file());
  ASSERT_TRUE(other.locked());
  // This run has not read the record yet: it plays from the defaults meanwhile...
  EXPECT_EQ(Save::getSave(key), Save::campaignDefaults());
  // ...and what it would store from them is held back.
  PlayerData died = Save::campaignDefaults();
  died.life = 2;
  EXPECT_FALSE(Save::setSave(key, died));
  other.release();

  EXPECT_EQ(onDisk(key), earlier) << "the record on disk is unchanged";
  EXPECT_EQ(SaveHealth::notices(), (std::vector<std::string>{"Progress could not be read: store locked",
                                                             "Progress could not be saved: store locked"}));
  // Once it reads, the progress is back, and stores go through again.
  EXPECT_EQ(Save::getSave(key), progress());
  PlayerData next = progress();
  next.life = 2;
  EXPECT_TRUE(Save::setSave(key, next));
  EXPECT_EQ(Save::getSave(key), next);
}

TEST_F(SaveFailureTest, WhatTheRunAlreadyKnowsCarriesPlayThroughAFailedRead) {
  const std::string key = SaveKeys::playerKey(SaveKeys::SINGLE, 1);
  ASSERT_TRUE(Save::setSave(key, progress()));
  ShopSave shop;
  shop.coins = 120;
  ASSERT_TRUE(Save::setShopSave(shop));

  StoreLock other(file());
  ASSERT_TRUE(other.locked());
  EXPECT_EQ(Save::getSave(key), progress());
  EXPECT_EQ(Save::getShopSave().coins, 120);
  other.release();
  EXPECT_EQ(SaveHealth::notices(), (std::vector<std::string>{"Progress could not be read: store locked"}));
}

TEST_F(SaveFailureTest, AnUnreadShopIsNotOverwrittenEither) {
  ShopSave rich;
  rich.coins = 9000;
  const std::string earlier = engine::store::toJson(rich);
  ASSERT_TRUE(Preferences::instance().setString(std::string(SaveKeys::SHOP), earlier));
  {
    StoreLock other(file());
    ASSERT_TRUE(other.locked());
    ShopSave shop = Save::getShopSave();
    EXPECT_EQ(shop.coins, 0);
    shop.coins += 1;  // a coin picked up
    EXPECT_FALSE(Save::setShopSave(shop));
  }
  EXPECT_EQ(onDisk(std::string(SaveKeys::SHOP)), earlier);
}

TEST_F(SaveFailureTest, AFailedSaveIsToldOncePerCauseAndWhenSavingWorksAgain) {
  const std::string key = SaveKeys::playerKey(SaveKeys::SINGLE, 1);
  ASSERT_TRUE(Save::setSave(key, progress()));
  {
    StoreLock other(file());
    ASSERT_TRUE(other.locked());
    PlayerData record = progress();
    for (int points : {100, 200, 300}) {
      record.points = points;
      EXPECT_FALSE(Save::setSave(key, record)) << "tried again at every store";
    }
  }
  PlayerData record = progress();
  record.points = 400;
  EXPECT_TRUE(Save::setSave(key, record));
  EXPECT_TRUE(Save::setSave(key, record));
  EXPECT_EQ(SaveHealth::notices(), (std::vector<std::string>{"Progress could not be saved: store locked",
                                                             "Progress is saved again"}));
  EXPECT_EQ(Save::getSave(key).points, 400);
}

TEST_F(SaveFailureTest, TheNoticeIsShownOnScreen) {
  content::installHooks();
  SaveHealth::writeFailed("disk full");
  engine::MainThreadQueue::drain();
  EXPECT_EQ(MenuNotice::lastMessage(), "Progress could not be saved: disk full");
  SaveHealth::handler = nullptr;
}

}  // namespace
}  // namespace game
