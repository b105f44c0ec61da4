// SPDX-License-Identifier: GPL-3.0-or-later
// The portal: it opens only while no enemy lives, a hero standing on its centre ends the
// level (records, coins, the next level, PASS_PORTAL), and a blast after its first second
// calls four enemies out of it. Also the coins of each level and the scene-name helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "engine/store/Preferences.h"
#include "game/grid/EnemyIds.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/LevelProgress.h"
#include "game/persistence/PlayerSaves.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "game/streams/GameEventStream.h"
#include "game/world/WorldSceneTest.h"
#include "support/EngineReset.h"

namespace game {
namespace {

using worldscene::cellCentre;
using worldscene::PopUp;
using worldscene::Walker;
using worldscene::WorldSceneTest;

const std::vector<std::string> kCorridor{
    "#########",
    "#.......#",
    "#########",
};

class PortalTest : public WorldSceneTest {
 protected:
  Portal& placePortal(int column, int row) {
    auto& o = spawn(std::string(kPortalTemplate), cellCentre(column, row));
    auto* p = o.getComponent<Portal>();
    p->walls = walls;
    return *p;
  }
  std::vector<std::string> storedKeys() const {
    std::vector<std::string> keys;
    for (const auto& e : eventsNamed("record_stored")) keys.push_back(e["key"]);
    return keys;
  }
  /// Copies the store made of records it could not read as written.
  static std::vector<std::string> keptAside() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : engine::store::Preferences::instance().entries())
      if (key.find(".unreadable") != std::string::npos) keys.push_back(key);
    return keys;
  }
};

struct PassCase {
  const char* scene;
  std::int32_t coins;
  const char* next;
  bool reset;
  /// Whether the game can build the scene at the next build index.
  bool nextIsBuilt = true;
};

class PortalPassTest : public PortalTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PortalPassTest, AHeroOnTheOpenPortalStoresProgressAwardsCoinsAndPassesThePortal) {
  const PassCase& c = GetParam();
  const int after = engine::SceneManager::getBuildIndexByName(c.scene) + 1;
  if (c.nextIsBuilt && after <= Portal::LAST_LEVEL_INDEX)
    engine::SceneManager::registerBuilder(engine::SceneManager::getSceneNameByBuildIndex(after),
                                          [](engine::Scene&) {});
  loadRows(kCorridor, c.scene);
  GameEventStream::setNumbersOfEnemyStream(+1);  // an enemy still lives
  Player& hero = spawnHero(3, 1);
  placePortal(3, 1);
  frames(2);
  hero.isBombControl = true;
  // Power-ups picked up in this level, kept apart until the pass.
  PlayerSaves::GetFirstPlayer().numberOfBombs = 3;
  PlayerSaves::GetFirstPlayer().speed = 4.5f;
  PlayerSaves::GetFirstPlayer().explosionRange = 2;
  points = 4200;
  bestPoints = 5000;
  frames(5);
  EXPECT_EQ(GameStateStream::playerState(), PlayerState::LIFE) << "closed while an enemy lives";
  EXPECT_TRUE(eventsNamed("portal_opened").empty());

  GameEventStream::setNumbersOfEnemyStream(-1);
  frames(3);
  EXPECT_EQ(eventsNamed("portal_opened").size(), 1u);
  ASSERT_EQ(GameStateStream::playerState(), PlayerState::PASS_PORTAL);
  EXPECT_TRUE(Portal::found().isFindPlayer);
  ASSERT_EQ(eventsNamed("portal_entered").size(), 1u);
  EXPECT_EQ(eventsNamed("portal_entered")[0]["player"], 1);
  EXPECT_TRUE(hero.gameObject().getComponent<engine::Animator>()->getBool("isPassThePortal"));
  const engine::Vec2 onPortal = cellCentre(3, 1) + engine::Vec2{0.0f, Portal::kHeroLift};
  EXPECT_EQ(hero.transform().position(), onPortal);

  const PlayerData stored = Save::getSave("single/player1");
  if (c.reset) {
    // The campaign starts over, the best score kept.
    PlayerData fresh = Save::campaignDefaults();
    fresh.bestPoints = 5000;
    EXPECT_EQ(stored, fresh);
  } else {
    EXPECT_EQ(stored.playedLevel, c.next);
    EXPECT_EQ(stored.points, 4200);
    EXPECT_EQ(stored.bestPoints, 5000);
    EXPECT_TRUE(stored.isBombControl);
    EXPECT_EQ(stored.layer, layerIndex("Player"));
    EXPECT_EQ(stored.numberOfBombs, 3);
    EXPECT_EQ(stored.speed, 4.5f);
    EXPECT_EQ(stored.explosionRange, 2);
    // The passed level carries the letter of the difficulty it was passed on.
    const auto level = LevelProgress::parse(c.scene);
    ASSERT_TRUE(level);
    const auto marks = LevelProgress::splitPassedLevels(stored.passedLevels);
    const auto at = static_cast<std::size_t>(LevelProgress::entryIndex(*level));
    ASSERT_LT(at, marks.size());
    EXPECT_EQ(marks[at],
              std::string(1, LevelProgress::difficultyLetter(static_cast<Difficulty>(stored.difficulty))));
  }
  EXPECT_EQ(Save::getShopSave().coins, c.coins);
  const auto awarded = eventsNamed("coins_awarded");
  ASSERT_EQ(awarded.size(), 1u);
  EXPECT_EQ(awarded[0]["coins"], c.coins);
  EXPECT_EQ(awarded[0]["total"], c.coins);
  EXPECT_EQ(popUps, (std::vector<PopUp>{{"+" + std::to_string(c.coins) + " Coin", 1000, ToastImage::COIN},
                                        {"Saved", 1000, ToastImage::NONE}}));
  const auto keys = storedKeys();
  for (const char* key : {"single/player1", "SHOP"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
  // One hero plays alone: no record of a second one appears, and everything the pass
  // wrote reads back as written.
  EXPECT_EQ(std::find(keys.begin(), keys.end(), "single/player2"), keys.end());
  EXPECT_FALSE(engine::store::Preferences::instance().hasKey("single/player2"));
  EXPECT_EQ(keptAside(), std::vector<std::string>{});

  // A second contact in the same level does nothing more.
  frames(5);
  EXPECT_EQ(eventsNamed("portal_entered").size(), 1u);
  // The hero's portal animation ends with its removal, which ends the level for the outro.
  seconds(3.0f);
  EXPECT_TRUE(withTag("Player").empty());
  EXPECT_EQ(GameStateStream::currentState(), GameState::OUTRO);
}

INSTANTIATE_TEST_SUITE_P(Levels, PortalPassTest,
                         ::testing::Values(PassCase{"Stage 1-1", 1, "Stage 1-2", false},
                                           PassCase{"Stage 2-8", 12, "Stage 3-1", false},
                                           // The stage after it is not built: round to the
                                           // start, keeping what was earned.
                                           PassCase{"Stage 1-8", 9, "Stage 1-1", false, false},
                                           PassCase{"Stage 8-8", 50, "Stage 1-1", true}));

// A save slot of a two-device game keeps both heroes: each record gets its own hero's
// power-ups and the shared score and level, and every one of them reads back as written.
TEST_F(PortalTest, AHostsPassStoresBothHeroesOfTheSaveSlot) {
  engine::SceneManager::registerBuilder("Stage 1-3", [](engine::Scene&) {});
  loadRows(kCorridor, "Stage 1-2");
  Session::setMode(GameModeState::SERVER_MULTIPLAYER);
  Session::get().saveSlot = "multi2";
  spawnHero(3, 1);  // the host's own hero, on the portal
  Player& guest = spawnHero(6, 1);
  guest.playerNumber = 2;
  placePortal(3, 1);
  frames(2);
  PlayerSaves::GetFirstPlayer().numberOfBombs = 2;
  PlayerSaves::GetSecondPlayer().numberOfBombs = 4;
  PlayerSaves::GetSecondPlayer().explosionRange = 3;
  points = 900;
  frames(3);
  ASSERT_EQ(GameStateStream::playerState(), PlayerState::PASS_PORTAL);
  EXPECT_EQ(eventsNamed("portal_entered").size(), 1u);

  const PlayerData first = Save::getSave("multi2/player1");
  const PlayerData second = Save::getSave("multi2/player2");
  EXPECT_EQ(first.numberOfBombs, 2);
  EXPECT_EQ(second.numberOfBombs, 4);
  EXPECT_EQ(second.explosionRange, 3);
  for (const PlayerData& record : {first, second}) {
    EXPECT_EQ(record.playedLevel, "Stage 1-3");
    EXPECT_EQ(record.points, 900);
  }
  EXPECT_EQ(keptAside(), std::vector<std::string>{});
}

TEST(PortalTempPowerUps, ARecordNoHeroWroteLeavesTheStoredPowerUps) {
  test_support::resetEngineForTests();
  Save::setToDefault("multi1/player2");
  Portal::SaveTempPowerUps("multi1/player2", PlayerData{});
  EXPECT_EQ(Save::getSave("multi1/player2"), Save::campaignDefaults());

  PlayerData carried;
  carried.numberOfBombs = 5;
  carried.speed = 3.5f;
  carried.explosionRange = 4;
  Portal::SaveTempPowerUps("multi1/player2", carried);
  const PlayerData stored = Save::getSave("multi1/player2");
  EXPECT_EQ(stored.numberOfBombs, 5);
  EXPECT_EQ(stored.speed, 3.5f);
  EXPECT_EQ(stored.explosionRange, 4);
  EXPECT_FALSE(engine::store::Preferences::instance().hasKey("multi1/player2.unreadable"));
}

struct OffCentre {
  engine::Vec2 offset;
  bool enters;
};

class PortalCentreTest : public PortalTest, public ::testing::WithParamInterface<OffCentre> {};

TEST_P(PortalCentreTest, OnlyFeetOnThePortalsCentreEnter) {
  // Room on every side, so no wall pushes the hero back to the centre.
  loadRows({"#########", "#.......#", "#.......#", "#.......#", "#########"});
  auto& o = spawn(std::string(kPlayerTemplate), cellCentre(3, 2) + GetParam().offset);
  o.getComponent<Player>()->walls = walls;
  placePortal(3, 2);
  frames(4);
  EXPECT_EQ(GameStateStream::playerState() == PlayerState::PASS_PORTAL, GetParam().enters);
}

INSTANTIATE_TEST_SUITE_P(Offsets, PortalCentreTest,
                         ::testing::Values(OffCentre{{0.0f, 0.0f}, true}, OffCentre{{0.2f, -0.2f}, true},
                                           OffCentre{{0.3f, 0.0f}, false}, OffCentre{{0.0f, 0.3f}, false},
                                           OffCentre{{-0.3f, 0.0f}, false}));

TEST_F(PortalTest, ABlastAfterItsFirstSecondCallsFourEnemiesOfOneKind) {
  loadRows(kCorridor);
  setPortalEnemies({"Enemy/Walker", "Enemy/Bear"});
  EnemyIds::active().next = 10;
  placePortal(4, 1);
  frame();
  spawnBomb(3, 1, 2).BombExplosion();
  frames(1);
  seconds(1.0f);
  EXPECT_TRUE(withTag("Enemy").empty()) << "a blast in the first second calls nobody";

  Bomb& late = spawnBomb(3, 1, 2);
  frame();
  late.BombExplosion();
  seconds(1.5f);
  const auto called = withTag("Enemy");
  ASSERT_EQ(called.size(), 4u);
  std::set<std::string> kinds;
  std::vector<std::int32_t> ids;
  for (auto* e : called) {
    kinds.insert(e->name);
    ids.push_back(e->getComponent<Walker>()->id);
    EXPECT_EQ(e->transform().position(), cellCentre(4, 1));
    EXPECT_EQ(e->getComponent<Walker>()->walls.get(), walls);
  }
  EXPECT_EQ(kinds.size(), 1u);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::int32_t>{10, 11, 12, 13}));
  EXPECT_EQ(EnemyIds::active().next, 14);
}

TEST(PortalCoins, EachLevelsCoins) {
  const std::vector<std::pair<int, int>> table{{1, 1},  {7, 1},   {8, 9},  {9, 1},  {16, 12}, {17, 2},
                                               {33, 3}, {56, 27}, {57, 4}, {63, 4}, {64, 50}};
  for (auto [level, coins] : table) EXPECT_EQ(Portal::coinsForLevel(level), coins) << "level " << level;
}

TEST(PortalSceneNames, NamesFromPathsAndBuildIndices) {
  test_support::resetEngineForTests();
  EXPECT_EQ(Portal::GetSceneNameFromScenePath("scenes/Stage 1-2.scene"), "Stage 1-2");
  EXPECT_EQ(Portal::GetSceneNameFromScenePath("Assets/a.b/Stage 3-4"), "Stage 3-4");
  EXPECT_EQ(Portal::GetSceneNameFromScenePath("levels/Stage 5-1.tmj"), "Stage 5-1");
  EXPECT_EQ(Portal::GetSceneNameByBuildIndex(2), "Stage 1-2");
  EXPECT_EQ(Portal::nextLevelAfter(8), "Stage 1-1") << "no level the game cannot build";
  engine::SceneManager::registerBuilder("Stage 2-1", [](engine::Scene&) {});
  EXPECT_EQ(Portal::nextLevelAfter(8), "Stage 2-1");
  engine::SceneManager::registerBuilder("Survival", [](engine::Scene&) {});
  EXPECT_EQ(Portal::nextLevelAfter(64), "Stage 1-1");
  EXPECT_EQ(Portal::nextLevelAfter(0), "");
  EXPECT_EQ(Portal::nextLevelAfter(65), "");
}

}  // namespace
}  // namespace game
