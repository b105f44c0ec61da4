// What each kind of the roster does with its values in a live level: how fast it walks,
// what it scores, and whether blocks stop it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EnemyTestLevel.h"
#include "game/enemies/Enemy.h"
#include "game/player/PlayerTemplates.h"

namespace game::enemytest {
namespace {

class EnemyRosterTest : public EnemyLevelTest, public ::testing::WithParamInterface<EnemyKindValues> {
 protected:
  std::string path() const { return "Enemy/" + std::string(GetParam().name); }
};

// A corridor of 18 free cells: a creature can only walk on or turn back.
const std::vector<std::string> kCorridor = {
    "####################",  //
    "#..................#",  //
    "####################",  //
};

TEST_P(EnemyRosterTest, WalksItsSpeedInCellsPerSecondAndScoresItsPointsWhenABlastEndsIt) {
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
    EXPECT_LE(walked, 2.0f * kind.speed + 0.1f);
  }

  scene().instantiate(*engine::Resources::load(std::string(kExplosionMiddleTemplate)),
                      e.transform().position());
  frames(4);
  ASSERT_EQ(scored.size(), 1u);
  EXPECT_EQ(scored[0].second, kind.points);
}

TEST_P(EnemyRosterTest, OnlyAGhostWalksThroughABlock) {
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

INSTANTIATE_TEST_SUITE_P(Roster, EnemyRosterTest, ::testing::ValuesIn(enemyRoster()),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace game::enemytest
