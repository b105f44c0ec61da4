// SPDX-License-Identifier: GPL-3.0-or-later
// The boss arenas "Stage 2-8" to "Stage 8-8" as a player meets them: the bosses come with
// the first GAMEPLAY, bombs kill them and everything they brought, the portal shows at its
// cell only then, and passing it leads on to the next stage (after the last arena, round to
// the first level).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/enemies/BaseBoss.h"
#include "game/enemies/FireBall.h"
#include "game/modes/CampaignTestLevel.h"
#include "game/player/Bomb.h"
#include "game/streams/GameEventStream.h"

namespace game::modestest {
namespace {

class BossArenaTest : public CampaignLevelTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    CampaignLevelTest::SetUp();
    engine::Random::seed(static_cast<std::uint32_t>(GetParam()));
    content::registerCampaignScenes(std::filesystem::path(DETONAUT_SOURCE_DIR) / "assets" / "levels");
  }

  /// Every creature that counts towards the enemies left (fireballs and fire do not).
  std::vector<BaseEnemy*> creatures() {
    std::vector<BaseEnemy*> out;
    for (const char* tag : {"Boss", "Enemy", "Untagged"})
      for (engine::GameObject* o : scene().findGameObjectsWithTag(tag))
        if (auto* e = o->getComponent<BaseEnemy>(); e && !o->getComponent<FireBall>()) out.push_back(e);
    return out;
  }
};

TEST_P(BossArenaTest, BombsClearItThenThePortalShowsAndLeadsToTheNextStage) {
  const int stage = GetParam();
  const std::string name = "Stage " + std::to_string(stage) + "-8";
  const std::string next = stage < 8 ? "Stage " + std::to_string(stage + 1) + "-1" : "Stage 1-1";
  ASSERT_TRUE(engine::SceneManager::hasBuilder(name)) << name << " has no map";
  ASSERT_TRUE(engine::SceneManager::loadSceneNow(name));
  // The heroes watch from their corner: nothing here is about surviving the fight.
  for (engine::GameObject* h : scene().findGameObjectsWithTag("Player"))
    if (auto* p = h->getComponent<Player>()) p->isInviolable = true;
  ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::GAMEPLAY; }, 600));
  frame();

  int bosses = 0;
  for (BaseEnemy* e : creatures()) bosses += dynamic_cast<BaseBoss*>(e) ? 1 : 0;
  EXPECT_GE(bosses, 1) << name;

  // The fight as bombs fight it: every half second a bomb goes off under each creature still
  // standing. Shields, flashes and spirit forms hold some off; nothing may outlast them all.
  for (int round = 0; round < 240 && !creatures().empty(); ++round) {
    EXPECT_EQ(scene().findWithTag("Finish"), nullptr) << name << ": the portal waits, round " << round;
    for (BaseEnemy* e : creatures()) {
      if (auto* boss = dynamic_cast<BaseBoss*>(e); boss && boss->isDead()) continue;
      auto& bomb = scene().instantiate(*engine::Resources::load("Bomb"),
                                       WayFinder::CorrectedPosition(e->transform().position()));
      auto* b = bomb.getComponent<Bomb>();
      b->walls = e->walls.get();
      b->explosionRange = 1;
      b->timeToExplode = 0.05f;
    }
    for (int i = 0; i < 30; ++i) frame();
  }
  for (BaseEnemy* e : creatures())
    ADD_FAILURE() << name << ": " << e->gameObject().name << " (tag " << e->gameObject().tag
                  << ") never dies";
  ASSERT_TRUE(creatures().empty());
  frame();
  EXPECT_EQ(GameEventStream::enemyLeft(), 0) << name;
  engine::GameObject* portal = scene().findWithTag("Finish");
  ASSERT_NE(portal, nullptr) << name << ": the portal shows";
  EXPECT_EQ(portal->transform().position(), (engine::Vec2{4.5f, 3.5f})) << name;

  ASSERT_TRUE(runUntil([&] { return count("portal_opened") > 0; }, 120)) << name;
  hero()->transform().setPosition(portal->transform().position() + engine::Vec2{0.0f, Player::kFootOffset});
  ASSERT_TRUE(runUntil([&] { return loaded.size() == 2; })) << name;
  EXPECT_EQ(Save::getSave("single/player1").playedLevel, next) << name;
  // Which scene follows the last level is the campaign flow's to say; the way on from the
  // other arenas is the next stage's first level.
  if (stage < 8) {
    EXPECT_EQ(loaded.back(), next);
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, BossArenaTest, ::testing::Range(2, 9),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return "Stage" + std::to_string(p.param) + "_8";
                         });

}  // namespace
}  // namespace game::modestest
