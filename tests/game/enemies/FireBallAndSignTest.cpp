// SPDX-License-Identifier: GPL-3.0-or-later
// The fireball's flight and burst, and the sign that fades away in a blast.
#include <gtest/gtest.h>

#include "EnemyTestLevel.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Label.h"
#include "game/enemies/DestroyComponentOnCollision.h"
#include "game/enemies/FireBall.h"

namespace game::enemytest {
namespace {

// Spawns one object in a tiny walled level, runs it for a counted number of frames and checks
// where it is, how it looks and whether it still exists. Both tests hold an ObjectRef, which turns
// false once the object is gone, so removal can be checked without touching a dead object.
class FireBallAndSignTest : public EnemyLevelTest {};

TEST_F(FireBallAndSignTest, AFireBallFliesThroughHeroesAndBurstsOnTheWall) {
  load({
      "#######",  //
      "#..P..#",  //
      "#######",  //
  });
  FireBall& ball = spawn<FireBall>(std::string(kFireBallTemplate), 1, 1);
  ball.direction = static_cast<int>(Directions::RIGHT);
  engine::ObjectRef ref(ball.gameObject());
  frames(30);  // 2.5 cells at 5 cells per second: through the hero's cell
  ASSERT_TRUE(ref);
  EXPECT_FALSE(ball.isDestroyed());
  EXPECT_GT(ball.transform().position().x, cellCentre(3, 1).x);
  frames(30);
  // The reference is tested first, since the ball may already be gone. From the centre of column 1
  // the wall's face is 4.5 cells away, less than the 5 cells that 60 frames would cover.
  EXPECT_TRUE(!ref || ball.isDestroyed()) << "burst on the wall";
  frames(60);
  EXPECT_FALSE(ref) << "removed once the burst has played";
  EXPECT_EQ(enemyCount(), 0) << "fireballs are not counted";
}

TEST_F(FireBallAndSignTest, ASignReachedByABlastFadesToNothingInOneSecondAndGoes) {
  load({
      "#####",  //
      "#...#",  //
      "#####",  //
  });
  auto& sign = scene().instantiate(*engine::Resources::load(std::string(kSignTemplate)), cellCentre(2, 1));
  auto* label = sign.getComponentInChildren<engine::Label>();
  ASSERT_NE(label, nullptr);
  label->text = "Mind the bombs";
  engine::ObjectRef ref(sign);
  frames(10);
  EXPECT_FLOAT_EQ(label->color.a, 1.0f);

  auto& blast = scene().createObject("blast");
  blast.tag = "Explosion";
  blast.layer = layerIndex("Explosion");
  blast.transform().setPosition(cellCentre(2, 1));
  blast.addComponent<engine::BoxCollider>(engine::Vec2{1.0f, 1.0f}).isTrigger = true;
  // 31 frames are just over half of the one-second fade; the tolerance of 0.05 allows three frames
  // either way.
  frames(31);
  EXPECT_NEAR(label->color.a, 0.5f, 0.05f);
  // 71 frames in all, past the full second.
  frames(40);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace game::enemytest
