// SPDX-License-Identifier: GPL-3.0-or-later
// The end-of-animation hook and the score pop-up it leaves behind.
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"
#include "game/player/AnimationEnd.h"
#include "game/player/PlayerTemplates.h"
#include "game/player/Points.h"
#include "support/EngineReset.h"

namespace game {
namespace {

// Plays a half-second state that ends in the AnimationEnd hook and checks what is left of the
// object afterwards. SetUp builds one controller, animated() gives it to a new object's Animator,
// and seconds() steps the frame loop. The tests look shortly before and after the expected end,
// through an ObjectRef, because a plain reference must not be used once its object is removed.
class AnimationEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::openEmptyScene();
    registerPlayerTemplates();
    // Half a second, played once, ending in the hook; with a one-shot flag as the menus have.
    auto frame = engine::Sprite::fromImage(std::make_shared<engine::Image>(16, 16, 0xFFFFFFFFu));
    auto dying = std::make_shared<engine::AnimationClip>(
        "Dying", std::vector<std::shared_ptr<const engine::Sprite>>{frame}, 2.0f, false);
    controller_ = std::make_shared<engine::AnimatorController>("Dying");
    controller_->addBool("isCreate");
    controller_->addState("Dying", dying).addHook(AnimationEnd::shared());
    // A hatched bubble walks on.
    controller_->addState("Walk");
    // While isCreate stays true this way out is closed, so an object can't escape the hook by
    // walking on. The exit time holds the change back until the clip has played once.
    controller_->addTransition("Dying", "Walk").whenFalse("isCreate").withExitTime(1.0f);
    controller_->setDefaultState("Dying");
  }
  void TearDown() override { engine::SceneManager::reset(); }

  engine::Scene& scene() { return engine::SceneManager::activeScene(); }
  void seconds(float s) {
    // Adding 0.5 before the cast rounds to the nearest frame, so float error can't lose one: 0.4 s
    // gives 24.5, cut to 24 frames.
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) engine::FrameLoop::runFrame(1.0f / 60.0f);
  }
  engine::GameObject& animated(const std::string& name, const std::string& tag) {
    auto& o = scene().createObject(name);
    o.tag = tag;
    o.addComponent<engine::Animator>(controller_);
    return o;
  }

  std::shared_ptr<engine::AnimatorController> controller_;
};

TEST_F(AnimationEndTest, ObjectsAreRemovedOnceTheirStateHasPlayedThroughWhateverTheirTag) {
  for (const char* tag : {"Explosion", "Enemy", "Player", "Untagged"}) {
    SCOPED_TRACE(tag);
    auto& thing = animated(std::string("Thing ") + tag, tag);
    thing.getComponent<engine::Animator>()->setBool("isCreate", true);  // stays in its state
    engine::ObjectRef ref(thing);
    seconds(0.4f);
    EXPECT_NE(ref.get(), nullptr);
    seconds(0.2f);
    EXPECT_EQ(ref.get(), nullptr);
  }
  EXPECT_EQ(scene().findObjectOfType<Points>(), nullptr) << "no enemy component, no pop-up";
}

TEST_F(AnimationEndTest, ABubbleHatchingOnlyClearsItsFlag) {
  // Tag, flag and controller are the same as for "Thing Enemy" above, which is removed; the name
  // alone makes the difference here.
  auto& bubble = animated("Bubble 3", "Enemy");
  engine::ObjectRef ref(bubble);
  bubble.getComponent<engine::Animator>()->setBool("isCreate", true);
  seconds(0.6f);
  ASSERT_NE(ref.get(), nullptr);
  EXPECT_FALSE(bubble.getComponent<engine::Animator>()->getBool("isCreate"));
}

TEST_F(AnimationEndTest, AScorePopUpShowsItsPointsForASecond) {
  auto& popUp = scene().instantiate(*engine::Resources::load("Points"), engine::Vec2{2.5f, 1.5f});
  engine::ObjectRef ref(popUp);
  popUp.getComponent<Points>()->points = 200;
  seconds(0.1f);
  auto* label = popUp.find("Canvas/Text")->getComponent<engine::Label>();
  EXPECT_EQ(label->text, "200");
  // With the 0.1 s already run this reaches 0.9 s, and the next step 1.1 s, so the one-second life
  // is bracketed from both sides.
  seconds(0.8f);
  EXPECT_NE(ref.get(), nullptr);
  seconds(0.2f);
  EXPECT_EQ(ref.get(), nullptr);
}

}  // namespace
}  // namespace game
