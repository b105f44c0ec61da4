// SPDX-License-Identifier: GPL-3.0-or-later
// The walking pose of the creatures drawn like the hero: which picture a heading shows and
// when the side picture is mirrored.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/HeadingPose.h"
#include "game/streams/Directions.h"

namespace game {
namespace {

// Checks showHeadingPose on a bare creature, without a scene or a running frame. The constructor
// gives the creature an animator with the three pose switches and a sprite; show passes both to
// the function, and the tests then read the switches through pose and the mirroring from flipX.
class HeadingPoseTest : public ::testing::Test {
 protected:
  HeadingPoseTest() {
    auto poses = std::make_shared<engine::AnimatorController>("Walker");
    for (const char* p : {"isFront", "isBack", "isSide"}) poses->addBool(p);
    animator = &creature.addComponent<engine::Animator>(poses);
    sprite = &creature.addComponent<engine::SpriteRenderer>();
  }
  void show(Directions d, SideMirror mirror) {
    showHeadingPose(animator, sprite, static_cast<int>(d), mirror);
  }
  // Adds the three switches as 0 or 1, so a sum other than 1 means that none or several are set.
  // That gives "mixed", which matches no expected pose, and a switch left on from an earlier
  // heading is caught.
  const char* pose() const {
    const bool front = animator->getBool("isFront");
    const bool back = animator->getBool("isBack");
    const bool side = animator->getBool("isSide");
    if (front + back + side != 1) return "mixed";
    return front ? "front" : back ? "back" : "side";
  }

  // Owns both components; the two pointers below only borrow them.
  engine::GameObject creature{"Walker"};
  engine::Animator* animator = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(HeadingPoseTest, EachHeadingShowsOnePoseAndOnlyLeftMirrors) {
  struct Case {
    Directions heading;
    const char* pose;
    bool mirrored;
  };
  for (const Case& c : {Case{Directions::UP, "back", false}, Case{Directions::RIGHT, "side", false},
                        Case{Directions::DOWN, "front", false}, Case{Directions::LEFT, "side", true},
                        Case{Directions::NO_MOVEMENT, "front", false}}) {
    // Starts from the opposite of the expected value, so the check passes only if the call really
    // writes flipX: for LEFT it starts false and must become true.
    sprite->flipX = !c.mirrored;
    show(c.heading, SideMirror::EveryHeading);
    EXPECT_STREQ(pose(), c.pose) << static_cast<int>(c.heading);
    EXPECT_EQ(sprite->flipX, c.mirrored) << static_cast<int>(c.heading);
  }
}

TEST_F(HeadingPoseTest, ASidewaysOnlyMirrorKeepsTheLastSideWhileWalkingUpOrDown) {
  show(Directions::LEFT, SideMirror::SidewaysOnly);
  ASSERT_TRUE(sprite->flipX);
  // None of these headings may touch flipX, so the true left by LEFT has to survive all three in a
  // row.
  for (Directions d : {Directions::UP, Directions::DOWN, Directions::NO_MOVEMENT}) {
    show(d, SideMirror::SidewaysOnly);
    EXPECT_TRUE(sprite->flipX) << static_cast<int>(d);
  }
  show(Directions::RIGHT, SideMirror::SidewaysOnly);
  EXPECT_FALSE(sprite->flipX);
  EXPECT_STREQ(pose(), "side");
}

TEST_F(HeadingPoseTest, WithoutASpriteOnlyThePoseChanges) {
  // LEFT is the heading that mirrors, so a flipX still false shows that the sprite was left alone.
  showHeadingPose(animator, nullptr, static_cast<int>(Directions::LEFT));
  EXPECT_STREQ(pose(), "side");
  EXPECT_FALSE(sprite->flipX);
  showHeadingPose(nullptr, sprite, static_cast<int>(Directions::LEFT));  // nothing to show it on
  EXPECT_FALSE(sprite->flipX);
}

}  // namespace
}  // namespace game
