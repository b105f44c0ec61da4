// SPDX-License-Identifier: GPL-3.0-or-later
// What was bought stays bought: the shop's upgrades survive deaths, game over and the end of
// the campaign, while what a level's power-ups gave is lost on death; and stores written
// before the shop kept its upgrades still read with what they owned.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/Preferences.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/RecordJson.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Upgrades.h"
#include "game/player/PlayerTestLevel.h"

namespace game {
namespace {

using engine::store::Preferences;

class UpgradesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetGameState();
    dataDir_.emplace("detonaut-upgrades");
  }
  void TearDown() override {
    dataDir_.reset();
    test::resetGameState();
  }
  // What a death writes (Player::DestroyGameObject): the level's layer and bomb control go.
  static void die(const std::string& key) {
    PlayerData r = Save::getSave(key);
    r.layer = layerIndex("Player");
    r.isBombControl = false;
    r.life = std::max(0, r.life - 1);
    Save::setSave(key, r);
  }
  std::optional<test_support::TempDataDir> dataDir_;
};

TEST_F(UpgradesTest, BoughtUpgradesOutliveDeathsAndGameOverButLevelPowerUpsDoNot) {
  Upgrades::grant(Upgrades::Kind::BombPass);
  Upgrades::grant(Upgrades::Kind::BombControl);
  for (std::string_view key : SaveKeys::UPGRADED) {
    const PlayerData r = Save::getSave(std::string(key));
    EXPECT_EQ(r.layer, layerIndex("BombPass")) << key;
    EXPECT_TRUE(r.isBombControl) << key;
  }

  // A block pass picked up in a level reached the record at the portal...
  PlayerData passed = Save::getSave("single/player1");
  passed.layer = layerIndex("BombAndBlockPass");
  Save::setSave("single/player1", passed);
  EXPECT_EQ(Save::getSave("single/player1").layer, layerIndex("BombAndBlockPass"));
  // ...and a death takes it, but not what was bought.
  die("single/player1");
  EXPECT_EQ(Save::getSave("single/player1").layer, layerIndex("BombPass"));
  EXPECT_TRUE(Save::getSave("single/player1").isBombControl);

  // Game over, or the end of the last level, resets the record.
  Save::setToDefault("single/player1");
  const PlayerData fresh = Save::getSave("single/player1");
  EXPECT_EQ(fresh.layer, layerIndex("BombPass"));
  EXPECT_TRUE(fresh.isBombControl);
  EXPECT_EQ(fresh.life, 3);
  EXPECT_EQ(fresh.playedLevel, "Stage 1-1");

  // An erased save slot starts again with them too; other records never get them.
  Save::setSave("multi2/player1", std::nullopt);
  EXPECT_EQ(Save::getSave("multi2/player1").layer, layerIndex("BombPass"));
  EXPECT_EQ(Save::getSave("survival/player1").layer, layerIndex("Player"));
  EXPECT_FALSE(Save::getSave("temp/player1").isBombControl);
  EXPECT_EQ(Save::getSave("Battle/player1").layer, layerIndex("Player"));
}

TEST_F(UpgradesTest, TheSecondPassCombinesWithTheFirst) {
  Upgrades::grant(Upgrades::Kind::BlockPass);
  die("multi1/player2");
  EXPECT_EQ(Save::getSave("multi1/player2").layer, layerIndex("BlockPass"));
  Upgrades::grant(Upgrades::Kind::BombPass);
  die("multi1/player2");
  EXPECT_EQ(Save::getSave("multi1/player2").layer, layerIndex("BombAndBlockPass"));
}

// A store of a build before the shop kept its upgrades: the shop record has coins and skins
// only, and a bought upgrade is in all seven player records.
struct OldStore {
  const char* name;
  const char* shop;  // nullptr: no shop record at all
  bool allRecordsHaveBombPass;
  bool bought;
};

class OldStoreTest : public UpgradesTest, public ::testing::WithParamInterface<OldStore> {};

TEST_P(OldStoreTest, ReadsWithWhatItOwned) {
  const OldStore& c = GetParam();
  for (std::string_view key : SaveKeys::UPGRADED) {
    PlayerData r = Save::campaignDefaults();
    const bool bombPass = c.allRecordsHaveBombPass || key == "single/player1";
    r.layer = layerIndex(bombPass ? "BombPass" : "Player");
    ASSERT_TRUE(Preferences::instance().setString(std::string(key), engine::store::toJson(r)));
  }
  if (c.shop) {
    ASSERT_TRUE(Preferences::instance().setString("SHOP", c.shop));
  }

  const ShopSave shop = Save::getShopSave();
  EXPECT_EQ(shop.boughtBombPass, c.bought);
  EXPECT_FALSE(shop.boughtBombControl);
  if (c.shop) {
    EXPECT_EQ(shop.coins, 40) << "the rest of the shop record stays";
  }
  // Worked out once and stored: a death afterwards no longer changes the answer.
  die("single/player1");
  EXPECT_EQ(Save::getShopSave().boughtBombPass, c.bought);
  EXPECT_EQ(Save::getSave("single/player1").layer, layerIndex(c.bought ? "BombPass" : "Player"));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, OldStoreTest,
    ::testing::Values(OldStore{"BoughtInTheShop",
                               R"({"coins":40,"detonautSkin":0,"boughtSkins":[true,false,false,false]})",
                               true, true},
                      OldStore{"WonOnTheWheelWithNoShopRecord", nullptr, true, true},
                      OldStore{"OnlyALevelPowerUp",
                               R"({"coins":40,"detonautSkin":0,"boughtSkins":[true,false,false,false]})",
                               false, false},
                      OldStore{"NothingAndNoShopRecord", nullptr, false, false}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(UpgradesTest, AFreshInstallStoresNoShopRecordWhenRead) {
  Save::getSave("single/player1");
  EXPECT_EQ(Save::getShopSave(), ShopSave{});
  EXPECT_FALSE(Preferences::instance().hasKey("SHOP"));
}

}  // namespace

namespace playertest {
namespace {

class UpgradedHeroTest : public PlayerLevelTest {};

TEST_F(UpgradedHeroTest, AHeroStartingAfterGameOverStillHasWhatWasBought) {
  Upgrades::grant(Upgrades::Kind::BombControl);
  Upgrades::grant(Upgrades::Kind::BlockPass);
  PlayerData last = Save::getSave("single/player1");
  last.life = 1;
  Save::setSave("single/player1", last);
  load({"#####", "#.P.#", "#####"});
  hero->DestroyGameObject();
  EXPECT_EQ(Save::getSave("single/player1").life, 3) << "the last life reset the record";

  load({"#####", "#.P.#", "#####"});
  EXPECT_TRUE(hero->isBombControl);
  EXPECT_EQ(hero->layer, layerIndex("BlockPass"));
}

}  // namespace
}  // namespace playertest
}  // namespace game
