// SPDX-License-Identifier: GPL-3.0-or-later
// Enemies in a two-device game: the host reports movement and deaths, the client replays
// the reports for its own id only.
#include <gtest/gtest.h>

#include "EnemyTestLevel.h"
#include "engine/animation/Animator.h"
#include "game/enemies/Enemy.h"
#include "game/multiplayer/PayloadDecoding.h"
#include "game/persistence/Session.h"
#include "game/streams/Directions.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/ServerStateStream.h"

namespace game::enemytest {
namespace {

constexpr int kRight = static_cast<int>(Directions::RIGHT);

const std::vector<std::string> kCorridor = {
    "###########",  //
    "#.........#",  //
    "###########",  //
};

class EnemyNetworkTest : public EnemyLevelTest {
 protected:
  void TearDown() override {
    Session::setMode(GameModeState::SINGLEPLAYER);
    EnemyLevelTest::TearDown();
  }
};

TEST_F(EnemyNetworkTest, TheHostReportsEveryFifthOfASecondOfWalkingAndEveryTurn) {
  Session::setMode(GameModeState::SERVER_MULTIPLAYER);
  load({
      "#######",  //
      "#.....#",  //
      "#######",  //
  });
  std::vector<DetonautDTO> sent;
  auto tap = ServerStateStream::onSend().subscribe([&](const DetonautDTO& m) { sent.push_back(m); });
  Enemy& e = spawn<Enemy>("Enemy/Shroom", 1, 1, 6);
  e.speed = 2.0f;
  frames(150);  // 2.5 s: the whole corridor and the turn at its end

  std::vector<MovementInfo> reports;
  for (const DetonautDTO& m : sent) {
    ASSERT_EQ(m.data.front(), frameByte(GameInfo::ENEMY_INFO));
    auto info = ConvertToMovementInfo(m.payload());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->id, 6);
    reports.push_back(*info);
  }
  ASSERT_GE(reports.size(), 10u);
  EXPECT_EQ(reports.front().direction, kRight);
  int turns = 0;
  for (std::size_t i = 1; i < reports.size(); ++i) {
    if (reports[i].direction != reports[i - 1].direction) {
      ++turns;
      continue;
    }
    // Straight on: one report per 0.4 units (speed 2 x 0.2 s), give or take a frame's
    // walk and the snap onto a cell centre.
    const float gap = engine::Vec2::distance(reports[i].position, reports[i - 1].position);
    EXPECT_GE(gap, 0.4f - 1e-4f);
    EXPECT_LT(gap, 0.5f);
  }
  EXPECT_EQ(turns, 1) << "the turn back at the corridor's end";

  // A kill by a blast is reported with the id.
  sent.clear();
  auto& blast = scene().createObject("blast");
  blast.tag = "Explosion";
  blast.layer = layerIndex("Explosion");
  blast.transform().setPosition(e.transform().position());
  blast.addComponent<engine::BoxCollider>(engine::Vec2{1.0f, 1.0f}).isTrigger = true;
  frames(4);  // the contact lasts over two physics steps
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].data.front(), frameByte(GameInfo::ENEMY_DEATH));
  EXPECT_EQ(sent[0].payload(), "6");
}

TEST_F(EnemyNetworkTest, TheClientReplaysAndKillsOnlyTheEnemyWithTheReportedId) {
  Session::setMode(GameModeState::CLIENT_MULTIPLAYER);
  load({
      "###########",  //
      "#.........#",  //
      "#.........#",  //
      "###########",  //
  });
  Enemy& seven = spawn<Enemy>("Enemy/Slime", 1, 1, 7);
  Enemy& eight = spawn<Enemy>("Enemy/Slime", 1, 2, 8);
  eight.speed = 3.0f;
  frames(30);
  EXPECT_EQ(seven.transform().position(), cellCentre(1, 1)) << "a client copy decides nothing";

  // Reports for 8 move 8 alone, along the reported positions.
  NetworkStateStream::setEnemyInfo({cellCentre(3, 2), kRight, 8});
  NetworkStateStream::setEnemyInfo({cellCentre(5, 2), kRight, 8});
  frames(150);
  EXPECT_EQ(eight.transform().position(), cellCentre(5, 2));
  EXPECT_EQ(eight.direction, kRight);
  EXPECT_EQ(seven.transform().position(), cellCentre(1, 1));

  // A death for 7 kills 7 alone; blasts on the client kill nothing by themselves.
  NetworkStateStream::setEnemyDeath(7);
  frames(2);
  EXPECT_TRUE(seven.isDead());
  EXPECT_FALSE(eight.isDead());
  EXPECT_EQ(count("enemy_killed"), 1);
}

TEST_F(EnemyNetworkTest, AClientEnemyAlreadyReportedDeadGoesAtOnceWithoutDeathOrScore) {
  Session::setMode(GameModeState::CLIENT_MULTIPLAYER);
  load(kCorridor);
  NetworkStateStream::setEnemyDeath(9);
  Enemy& late = spawn<Enemy>("Enemy/Slime", 3, 1, 9);
  engine::ObjectRef ref(late.gameObject());
  frames(2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(enemyCount(), 0);
  EXPECT_EQ(count("enemy_killed"), 0);
  EXPECT_TRUE(scored.empty());
}

TEST_F(EnemyNetworkTest, AClientTeleportReportJumpsAndDropsTheQueuedReports) {
  Session::setMode(GameModeState::CLIENT_MULTIPLAYER);
  load(kCorridor);
  Enemy& e = spawn<Enemy>("Enemy/Owl", 1, 1, 3);
  frame();
  NetworkStateStream::setEnemyInfo({cellCentre(4, 1), kRight, 3});
  NetworkStateStream::setEnemyInfo({cellCentre(8, 1), BaseEnemy::kTeleportMarker, 3});
  frame();
  EXPECT_EQ(e.transform().position(), cellCentre(8, 1));
  EXPECT_TRUE(e.isTeleporting);
  EXPECT_EQ(e.gameObject().tag, "Untagged");
  EXPECT_EQ(e.countPositionToMove, 0);
  frames(150);
  EXPECT_EQ(e.transform().position(), cellCentre(8, 1));
  EXPECT_EQ(e.gameObject().tag, "Enemy");
}

}  // namespace
}  // namespace game::enemytest
