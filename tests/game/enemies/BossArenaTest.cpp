// The boss arenas "Stage 2-8" to "Stage 8-8" as a player meets them: the bosses come with
// the first GAMEPLAY, and the portal shows at its cell only once every boss and every
// creature they brought is dead.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CollisionMatrix.h"
#include "game/content/Content.h"
#include "game/content/levels/CampaignLevelScene.h"
#include "game/enemies/BaseBoss.h"
#include "game/enemies/FireBall.h"
#include "game/enemies/WayFinder.h"
#include "game/player/Player.h"
#include "game/streams/GameEventStream.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/StreamTestSupport.h"
#include "game/world/GameMap.h"
#include "support/EngineReset.h"
#include "support/TempDataDir.h"

namespace game {
namespace {

class BossArenaTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    test_support::resetEngineForTests();
    engine::CollisionMatrix::reset();
    GameMap::resetForTests();
    WayFinder::ResetSharedState();
    dataDir_.emplace("detonaut-boss-arena");
    content::registerContent();
  }
  void TearDown() override {
    engine::SceneManager::reset();
    dataDir_.reset();
    test::resetGameState();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::runFrame(1.0f / 60.0f);
  }
  engine::Scene& scene() { return engine::SceneManager::activeScene(); }

  /// Every creature that counts towards the enemies left (fireballs and fire do not).
  std::vector<BaseEnemy*> creatures() {
    std::vector<BaseEnemy*> out;
    for (const char* tag : {"Boss", "Enemy", "Untagged"})
      for (engine::GameObject* o : scene().findGameObjectsWithTag(tag))
        if (auto* e = o->getComponent<BaseEnemy>(); e && !o->getComponent<FireBall>()) out.push_back(e);
    return out;
  }

 private:
  std::optional<test_support::TempDataDir> dataDir_;
};

TEST_P(BossArenaTest, ThePortalShowsOnlyWhenTheBossesAndWhatTheyBroughtAreDead) {
  const std::string name = "Stage " + std::to_string(GetParam()) + "-8";
  const std::filesystem::path path =
      content::levelMapPath(std::filesystem::path(DETONAUT_SOURCE_DIR) / "assets" / "levels", name);
  engine::SceneManager::registerBuilder(name,
                                        [path](engine::Scene& s) { content::buildCampaignLevel(s, path); });
  ASSERT_TRUE(engine::SceneManager::loadSceneNow(name));
  // The heroes watch from their corner: nothing here is about surviving the fight.
  for (engine::GameObject* h : scene().findGameObjectsWithTag("Player"))
    if (auto* p = h->getComponent<Player>()) p->isInviolable = true;
  frames(400);
  ASSERT_EQ(GameStateStream::currentState(), GameState::GAMEPLAY);

  int bosses = 0;
  for (BaseEnemy* e : creatures()) bosses += dynamic_cast<BaseBoss*>(e) ? 1 : 0;
  EXPECT_GE(bosses, 1) << name;

  for (int round = 0; round < 40 && !creatures().empty(); ++round) {
    EXPECT_EQ(scene().findWithTag("Finish"), nullptr) << name << ": the portal waits, round " << round;
    for (BaseEnemy* e : creatures()) {
      if (auto* boss = dynamic_cast<BaseBoss*>(e))
        boss->DestroyGameObject();
      else
        e->onRemoteDeath();
    }
    frames(70);  // the flash is over, the dead are gone
  }
  for (BaseEnemy* e : creatures())
    ADD_FAILURE() << name << ": " << e->gameObject().name << " (tag " << e->gameObject().tag
                  << ") never dies";
  ASSERT_TRUE(creatures().empty()) << name << ": something never dies";
  frames(2);
  EXPECT_EQ(GameEventStream::enemyLeft, 0) << name;
  engine::GameObject* portal = scene().findWithTag("Finish");
  ASSERT_NE(portal, nullptr) << name << ": the portal shows";
  EXPECT_EQ(portal->transform().position(), (engine::Vec2{4.5f, 3.5f})) << name;
}

INSTANTIATE_TEST_SUITE_P(Stages, BossArenaTest, ::testing::Range(2, 9),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Stage" + std::to_string(info.param) + "_8";
                         });

}  // namespace
}  // namespace game
