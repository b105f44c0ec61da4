// SPDX-License-Identifier: GPL-3.0-or-later
// The rules the physics world asserts about its step (PhysicsWorld.h): no second step from
// inside a step, and no scene loaded now from a contact call.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestScene.h"
#include "engine/core/Assert.h"

namespace engine::testing {
namespace {

/// Runs `action` on its first trigger enter.
class OnEnter : public ComponentOf<OnEnter> {
 public:
  std::function<void()> action;
  int enters = 0;
  void onTriggerEnter(Collider&) override {
    ++enters;
    if (auto run = std::exchange(action, nullptr)) run();
  }
};

class PhysicsRulesTest : public PhysicsTest {
 protected:
  void TearDown() override {
    assertion::setMode(assertion::Mode::Abort);
    PhysicsTest::TearDown();
  }
  /// A trigger overlapping a kinematic box: one enter on the first step.
  OnEnter& overlapping(std::function<void()> action) {
    box("Mover", {0, 0}, {1, 1}, BodyKind::Kinematic);
    auto& sensor = box("Sensor", {0.2f, 0}, {1, 1}, BodyKind::None, true).addComponent<OnEnter>();
    sensor.action = std::move(action);
    return sensor;
  }
};

TEST_F(PhysicsRulesTest, AContactCallMayNotStepTheWorldAgain) {
  overlapping([this] { world().fixedStep(0.02f); });
  EXPECT_DEATH(world().fixedStep(0.02f), "the physics world is not stepped from inside its own step");
}

TEST_F(PhysicsRulesTest, ReleasedTheInnerStepIsSkipped) {
  assertion::setMode(assertion::Mode::Log);
  long inner = -1;
  OnEnter& sensor = overlapping([&] {
    world().fixedStep(0.02f);
    inner = static_cast<long>(world().triggerPairCount());
  });
  world().fixedStep(0.02f);
  EXPECT_EQ(sensor.enters, 1) << "no enter of a nested step inside this one";
  EXPECT_EQ(inner, 1);
  world().fixedStep(0.02f);
  EXPECT_EQ(sensor.enters, 1);
}

TEST_F(PhysicsRulesTest, AContactCallMayNotLoadASceneNow) {
  SceneManager::registerBuilder("Elsewhere", [](Scene&) {});
  overlapping([] { SceneManager::loadSceneNow("Elsewhere"); });
  EXPECT_DEATH(world().fixedStep(0.02f), "a scene is loaded now only between frames");
}

TEST_F(PhysicsRulesTest, ReleasedALoadFromAContactCallWaitsAndTheStepFinishes) {
  assertion::setMode(assertion::Mode::Log);
  SceneManager::registerBuilder("Elsewhere", [](Scene&) {});
  OnEnter& sensor = overlapping([] { SceneManager::loadSceneNow("Elsewhere"); });
  world().fixedStep(0.02f);
  EXPECT_EQ(sensor.enters, 1);
  EXPECT_EQ(scene().name(), "Physics");
  EXPECT_TRUE(SceneManager::hasPendingLoad());
  FrameLoop::runFrame(0.0f);
  EXPECT_EQ(scene().name(), "Elsewhere");
}

}  // namespace
}  // namespace engine::testing
