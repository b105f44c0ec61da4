// SPDX-License-Identifier: GPL-3.0-or-later
// The weighted choice of a new heading and the mirroring start values of the movement base.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/WayFinder.h"
#include "game/streams/Directions.h"
#include "support/EngineReset.h"

namespace game {
namespace {

constexpr int kUp = static_cast<int>(Directions::UP);
constexpr int kRight = static_cast<int>(Directions::RIGHT);
constexpr int kDown = static_cast<int>(Directions::DOWN);
constexpr int kLeft = static_cast<int>(Directions::LEFT);

class BaseEnemyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::resetEngineForTests();
    WayFinder::ResetSharedState();
    engine::Random::seed(11);
    object_ = std::make_shared<engine::GameObject>("walker");
    enemy = &object_->addComponent<Enemy>();
    *enemy->wayFinder = std::make_unique<WayFinder>(*object_, 0u, nullptr);
  }
  void TearDown() override { WayFinder::ResetSharedState(); }

  void weights(float side, float back, float straight, float hero) {
    enemy->turningProbability = side;
    enemy->turnBackProbability = back;
    enemy->probabilityOfNotTurning = straight;
    enemy->turnToPlayerProbability = hero;
    enemy->FillTabOfProbability();
  }
  /// Marks the free neighbours as a scan would, then draws.
  int draw(int heading, std::array<bool, 4> free) {
    enemy->direction = heading;
    auto& scan = (*enemy->wayFinder)->possibleDirections;
    for (std::size_t i = 0; i < 4; ++i) scan[i] = free[i];
    enemy->RandomDirectionFromProbability();
    return enemy->direction;
  }

  Enemy* enemy = nullptr;

 private:
  std::shared_ptr<engine::GameObject> object_;
};

TEST_F(BaseEnemyTest, WeightsAreCutToATableOfOneHundred) {
  struct Case {
    std::array<float, 4> configured, table;
  };
  for (const Case& c : std::vector<Case>{{{50, 30, 30, 0}, {50, 30, 20, 0}},
                                         {{10, 10, 10, 10}, {10, 10, 10, 70}},
                                         {{120, 10, 0, 0}, {100, 0, 0, 0}},
                                         {{-5, 40, 0, 0}, {0, 40, 0, 60}}}) {
    weights(c.configured[0], c.configured[1], c.configured[2], c.configured[3]);
    EXPECT_EQ(enemy->directionProbability, c.table);
  }
}

TEST_F(BaseEnemyTest, EveryNeighbourFreeGivesEachBehaviourItsShare) {
  weights(50, 30, 20, 0);
  std::map<int, int> taken;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) ++taken[draw(kRight, {true, true, true, true})];
  // Heading RIGHT: the side turn is clockwise first (DOWN), back is LEFT, straight on RIGHT.
  EXPECT_NEAR(taken[kDown] / double(kDraws), 0.5, 0.03);
  EXPECT_NEAR(taken[kLeft] / double(kDraws), 0.3, 0.03);
  EXPECT_NEAR(taken[kRight] / double(kDraws), 0.2, 0.03);
  EXPECT_EQ(taken[kUp], 0);
  EXPECT_TRUE(enemy->isRandomlyDirection);
  EXPECT_EQ(enemy->maxPercent, 100.0f);
}

TEST_F(BaseEnemyTest, FailedBehavioursDropOutAndTheTableIsRestored) {
  // A corridor running up and down while heading UP: no side turn, and the hero behaviour
  // never succeeds, so straight on is what remains.
  weights(40, 0, 40, 20);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(draw(kUp, {true, false, true, false}), kUp);
  EXPECT_EQ(enemy->directionProbability, (std::array<float, 4>{40, 0, 40, 20}));

  // A dead end with turning back weighted 0: nothing succeeds and the heading stays.
  weights(50, 0, 50, 0);
  EXPECT_EQ(draw(kUp, {false, false, true, false}), kUp);
  EXPECT_FALSE(enemy->isRandomlyDirection);
  EXPECT_EQ(enemy->maxPercent, 100.0f);

  // The counter-clockwise side is taken when the clockwise one is blocked.
  weights(100, 0, 0, 0);
  EXPECT_EQ(draw(kUp, {true, false, false, true}), kLeft);
  // From standing, the formulas read NO_MOVEMENT as a heading: side is RIGHT or LEFT.
  EXPECT_EQ(draw(static_cast<int>(Directions::NO_MOVEMENT), {false, true, false, false}), kRight);
}

TEST_F(BaseEnemyTest, ReportSpacingAndRingFollowTheSpeed) {
  struct Case {
    float speed, distanceToSend;
    int ring;
  };
  // Above 5 cells per second the formula would leave no slot; the ring keeps ten.
  for (const Case& c : std::vector<Case>{{1, 0.2f, 50},
                                         {1.5f, 0.3f, 30},
                                         {2, 0.4f, 20},
                                         {3, 0.6f, 10},
                                         {5, 1.0f, 10},
                                         {8, 1.6f, 10},
                                         {0, 0.0f, 10}}) {
    enemy->speed = c.speed;
    enemy->startBase();
    EXPECT_FLOAT_EQ(enemy->distanceToSend, c.distanceToSend) << c.speed;
    EXPECT_EQ(enemy->remoteTabLength, c.ring) << c.speed;
    EXPECT_EQ(enemy->remoteData.size(), static_cast<std::size_t>(c.ring)) << c.speed;
  }
}

TEST_F(BaseEnemyTest, CorrectDirectionWrapsHeadings) {
  EXPECT_EQ(BaseEnemy::CorrectDirection(4), kUp);
  EXPECT_EQ(BaseEnemy::CorrectDirection(5), kRight);
  EXPECT_EQ(BaseEnemy::CorrectDirection(6), kDown);
  EXPECT_EQ(BaseEnemy::CorrectDirection(-1), kLeft);
  EXPECT_EQ(BaseEnemy::CorrectDirection(2), kDown);
}

}  // namespace
}  // namespace game
