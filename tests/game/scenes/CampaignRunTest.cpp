// SPDX-License-Identifier: GPL-3.0-or-later
// The whole campaign runs: on every real map of levels 1 to 7, clearing the creatures and
// entering the portal the level hides stores the next level and loads it, so a player can
// walk from "Stage 1-1" to every boss arena. Past a boss arena not made yet the campaign
// goes round to "Stage 1-1".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Random.h"
#include "game/enemies/Enemy.h"
#include "game/modes/CampaignTestLevel.h"
#include "game/persistence/DataStore.h"
#include "game/scenes/CampaignLevelScene.h"
#include "game/scenes/SceneNotices.h"
#include "game/world/DestructibleBlock.h"

namespace game::modestest {
namespace {

namespace fs = std::filesystem;

class CampaignRunTest : public CampaignLevelTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    CampaignLevelTest::SetUp();
    engine::Random::seed(static_cast<std::uint32_t>(GetParam()));
    // The real maps in place of the flow tests' fixture.
    content::registerCampaignScenes(fs::path(DETONAUT_SOURCE_DIR) / "assets" / "levels");
  }
};

TEST_P(CampaignRunTest, ThePortalOfTheLevelLeadsToTheNextOne) {
  const int buildIndex = GetParam();
  const std::string name = DataStore::stageName(buildIndex);
  const std::string next = DataStore::stageName(buildIndex + 1);
  ASSERT_TRUE(engine::SceneManager::hasBuilder(name)) << name << " has no map";
  startLevel(name);
  frame();  // the creatures appear at the first GAMEPLAY and start in the next frame
  ASSERT_FALSE(scene().findObjectsOfType<Enemy>().empty()) << name;
  for (auto* enemy : scene().findObjectsOfType<Enemy>()) enemy->DestroyGameObject();
  ASSERT_TRUE(runUntil([&] { return scene().findGameObjectsWithTag("Enemy").empty(); }, 600)) << name;

  engine::GameObject* hiding = nullptr;
  for (auto* block : scene().findObjectsOfType<DestructibleBlock>())
    if (block->boost && block->boost->tag == "Finish") hiding = &block->gameObject();
  ASSERT_NE(hiding, nullptr) << name << ": no block hides the portal";
  ASSERT_TRUE(DestructibleBlock::releaseContent(*hiding));
  scene().destroy(*hiding);
  frame();
  engine::GameObject* portal = scene().findWithTag("Finish");
  ASSERT_NE(portal, nullptr);
  ASSERT_TRUE(runUntil([&] { return count("portal_opened") > 0; }, 120)) << name;

  hero()->transform().setPosition(portal->transform().position() + engine::Vec2{0.0f, Player::kFootOffset});
  ASSERT_TRUE(runUntil([&] { return loaded.size() == 2; })) << name;
  if (engine::SceneManager::hasBuilder(next)) {
    EXPECT_EQ(loaded.back(), next);
    EXPECT_EQ(Save::getSave("single/player1").playedLevel, next);
  } else {
    // A boss arena not made yet: the campaign goes round to its start, as the portal stored.
    EXPECT_EQ(loaded.back(), "Stage 1-1") << next << " is not made yet";
    EXPECT_EQ(content::lastMissingScene(), "") << "no missing level is asked for";
    EXPECT_EQ(Save::getSave("single/player1").playedLevel, "Stage 1-1")
        << "no continuing into a missing level";
  }
}

std::vector<int> ordinaryLevels() {
  std::vector<int> out;
  for (int b = 1; b <= DataStore::kLevelCount; ++b)
    if (b % 8 != 0) out.push_back(b);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignRunTest, ::testing::ValuesIn(ordinaryLevels()),
                         [](const ::testing::TestParamInfo<int>& instance) {
                           std::string n = DataStore::stageName(instance.param);
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace game::modestest
