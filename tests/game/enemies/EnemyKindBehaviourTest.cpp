// SPDX-License-Identifier: GPL-3.0-or-later
// What each creature kind (the first stage's roster and the later stages') does with its
// values in a live level: how fast it walks, what it scores, and whether blocks stop it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EnemyTestLevel.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyRoster.h"
#include "game/player/PlayerTemplates.h"

namespace game::enemytest {
namespace {

class EnemyKindTest : public EnemyLevelTest, public ::testing::WithParamInterface<EnemyKindValues> {
 protected:
  void SetUp() override {
    EnemyLevelTest::SetUp();
    registerLaterEnemyTemplates();
  }
  std::string path() const { return "Enemy/" + std::string(GetParam().name); }
};

std::vector<EnemyKindValues> everyKind() {
  std::vector<EnemyKindValues> kinds(enemyRoster().begin(), enemyRoster().end());
  kinds.insert(kinds.end(), laterEnemyRoster().begin(), laterEnemyRoster().end());
  return kinds;
}

// A corridor of 18 free cells: a creature can only walk on or turn back.
const std::vector<std::string> kCorridor = {
    "####################",  //
    "#..................#",  //
    "####################",  //
};

TEST_P(EnemyKindTest, WalksItsSpeedInCellsPerSecondAndScoresItsPointsWhenABlastEndsIt) {
  const EnemyKindValues& kind = GetParam();
  load(kCorridor);
  Enemy& e = spawn<Enemy>(path(), 9, 1);
  frame();
  float walked = 0.0f;
  engine::Vec2 last = e.transform().position();
  for (int i = 0; i < 120; ++i) {
    frame();
    const engine::Vec2 now = e.transform().position();
    const float step = std::fabs(now.x - last.x) + std::fabs(now.y - last.y);
    if (step < 0.5f) walked += step;  // a teleport is a jump, not a walk
    last = now;
  }
  // A teleporting kind hides for a while after a jump; the others never stop in a corridor.
  if (kind.percentToTeleport == 0.0f) {
    EXPECT_NEAR(walked, 2.0f * kind.speed, 0.1f * kind.speed) << "two seconds of walking";
  } else {
    EXPECT_LE(walked, 2.1f * kind.speed);
  }

  scene().instantiate(*engine::Resources::load(std::string(kExplosionMiddleTemplate)),
                      e.transform().position());
  frames(4);
  ASSERT_EQ(scored.size(), 1u);
  EXPECT_EQ(scored[0].second, kind.points);
}

TEST_P(EnemyKindTest, OnlyAGhostWalksThroughABlock) {
  const EnemyKindValues& kind = GetParam();
  load({
      "#####",  //
      "#..B#",  //
      "#####",  //
  });
  Enemy& e = spawn<Enemy>(path(), 1, 1);
  e.direction = static_cast<int>(Directions::RIGHT);
  bool reachedBlock = false;
  for (int i = 0; i < 240 && !reachedBlock; ++i) {
    frame();
    reachedBlock = std::fabs(e.transform().position().x - cellCentre(3, 1).x) < 0.2f;
  }
  EXPECT_EQ(reachedBlock, kind.passesBlocks);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyKindTest, ::testing::ValuesIn(everyKind()),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace game::enemytest
