// SPDX-License-Identifier: GPL-3.0-or-later
// The mirror of a hero on another device of a networked battle: drawn where the hero is
// now, not where it was when it reported, and never backwards or in a jump.
#include <gtest/gtest.h>

#include "game/player/RemoteHeroMotion.h"

namespace game {
namespace {

constexpr float kSpeed = 4.0f;
constexpr float kFrame = 1.0f / 60.0f;
const RemoteHeroMotion::FreeCell kOpen = [](engine::Vec2) { return true; };

TEST(RemoteHeroMotionTest, AReportIsCarriedOnByItsAgeAndAShortMomentMore) {
  RemoteHeroMotion m;
  m.report({0.5f, 0.5f}, 1, 10.0, 0.08f);  // heading right, sent 80 ms ago
  EXPECT_NEAR(m.estimate(10.0, kSpeed, kOpen).x, 0.5f + 0.32f, 1e-4);
  EXPECT_NEAR(m.estimate(10.05, kSpeed, kOpen).x, 0.5f + 0.52f, 1e-4);
  // A report that stays away: carried on for kLateCarrySeconds past its age, then held.
  const float most = 0.5f + kSpeed * (0.08f + RemoteHeroMotion::kLateCarrySeconds);
  EXPECT_NEAR(m.estimate(11.0, kSpeed, kOpen).x, most, 1e-4);
}

TEST(RemoteHeroMotionTest, NoFartherThanTheLastFreeCellAlongTheGrid) {
  RemoteHeroMotion m;
  // The cell right of (1.5, 0.5) is a wall: the hero stops at the centre of its own cell.
  const RemoteHeroMotion::FreeCell wall = [](engine::Vec2 c) { return c.x < 2.0f; };
  m.report({1.3f, 0.5f}, 1, 0.0, 0.1f);
  EXPECT_FLOAT_EQ(m.estimate(0.05, kSpeed, wall).x, 1.5f);
}

TEST(RemoteHeroMotionTest, TheDrawnHeroCatchesUpWithoutJumpsAndNeverStepsBack) {
  RemoteHeroMotion m;
  engine::Vec2 drawn{0.5f, 0.5f};
  m.report({0.5f, 0.5f}, 1, 0.0, 0.1f);
  double now = 0.0;
  for (int frame = 0; frame < 30; ++frame) {
    now += kFrame;
    const auto step = m.step(drawn, kSpeed, kFrame, now, kOpen);
    ASSERT_TRUE(step);
    EXPECT_GE(step->position.x, drawn.x) << frame;
    EXPECT_LE(step->position.x - drawn.x, RemoteHeroMotion::kCatchUp * kSpeed * kFrame + 1e-5f) << frame;
    drawn = step->position;
  }
  // The hero stopped behind the drawn one and now heads up: no step back to the right's
  // left while heading right, and the way up is taken at once.
  m.report({drawn.x - 0.3f, 0.5f}, 1, now, 0.0f);
  EXPECT_FLOAT_EQ(m.step(drawn, kSpeed, kFrame, now, kOpen)->position.x, drawn.x);
  m.report({drawn.x - 0.3f, 0.5f}, 0, now, 0.0f);
  const auto up = m.step(drawn, kSpeed, kFrame, now + kFrame, kOpen);
  EXPECT_GT(up->position.y, 0.5f);
  EXPECT_EQ(up->direction, 0);
}

TEST(RemoteHeroMotionTest, ABotsReportIsCarriedOnUntilTheNextOneAsFarAsTheWayIsFree) {
  RemoteHeroMotion m;
  m.setLateCarry(RemoteHeroMotion::kUntilNextReport);
  m.report({0.5f, 0.5f}, 1, 0.0, 0.05f);
  // Two seconds on, no turn reported: eight cells along, where a hero's would have held.
  EXPECT_NEAR(m.estimate(2.0, kSpeed, kOpen).x, 0.5f + kSpeed * 2.05f, 1e-3);
  // Ten cells ahead stands a wall: the bot waits at the centre of the cell before it.
  const RemoteHeroMotion::FreeCell wall = [](engine::Vec2 c) { return c.x < 10.0f; };
  EXPECT_FLOAT_EQ(m.estimate(30.0, kSpeed, wall).x, 9.5f);
  m.standAt({3.5f, 0.5f}, 2.0);
  EXPECT_FLOAT_EQ(m.estimate(3.0, kSpeed, kOpen).x, 3.5f) << "a bomb laid: it stands";
}

TEST(RemoteHeroMotionTest, NothingBeforeTheFirstReport) {
  RemoteHeroMotion m;
  EXPECT_FALSE(m.step({0.0f, 0.0f}, kSpeed, kFrame, 0.0, kOpen));
}

}  // namespace
}  // namespace game
