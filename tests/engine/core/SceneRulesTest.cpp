// SPDX-License-Identifier: GPL-3.0-or-later
// The scene rules the engine asserts (Assert.h): what breaking each does in the tests and
// debug builds (the program stops, naming the rule) and in release builds (logged, and the
// caller returns safely).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {
using namespace engine;

/// Runs `action` once, in its first update.
class OnUpdate : public ComponentOf<OnUpdate> {
 public:
  std::function<void()> action;
  // Points at the test's own local, which has to outlive the frame; left null, the update reports
  // nothing.
  bool* finished = nullptr;  // set once the rest of the update has run
  void update() override {
    if (!action) return;
    // The member is emptied before the call, so later updates return at the guard above, and the
    // callable runs from a local instead of from the component.
    auto run = std::exchange(action, nullptr);
    run();
    // Reached only if run() returns. The comparison turns false if the active scene was swapped in
    // the middle of this update, so a true means the load was really held back.
    if (finished) *finished = gameObject().scene() == &SceneManager::activeScene();
  }
};

class SceneRulesTest : public ::testing::Test {
 protected:
  // Scenes, loop and resources are static state shared by the tests, so each starts from nothing.
  // The builders have to be registered before "First" can be loaded, and scene() relies on that
  // load.
  void SetUp() override {
    SceneManager::reset();
    FrameLoop::reset();
    Resources::clear();
    SceneManager::registerBuilder("First", [](Scene&) {});
    SceneManager::registerBuilder("Second", [](Scene&) {});
    ASSERT_TRUE(SceneManager::loadSceneNow("First"));
  }
  // The assertion mode outlives a test: without this, a test that called released() would leave
  // later death tests logging instead of stopping.
  void TearDown() override {
    assertion::setMode(assertion::Mode::Abort);
    SceneManager::reset();
    Resources::clear();
  }
  /// Release behaviour for the rest of the test.
  static void released() { assertion::setMode(assertion::Mode::Log); }
  Scene& scene() { return SceneManager::activeScene(); }
  // The component belongs to an object of the active scene, so the reference is for use before
  // another scene replaces it.
  OnUpdate& onUpdate(std::function<void()> action) {
    auto& c = scene().createObject("Actor").addComponent<OnUpdate>();
    c.action = std::move(action);
    return c;
  }
};

TEST_F(SceneRulesTest, LoadingASceneNowFromInsideAFrameStops) {
  onUpdate([] { SceneManager::loadSceneNow("Second"); });
  EXPECT_DEATH(FrameLoop::runFrame(1.0f / 60.0f), "a scene is loaded now only between frames");
}

TEST_F(SceneRulesTest, ReleasedALoadFromInsideAFrameWaitsForTheEndOfTheFrame) {
  released();
  // Starts as the opposite of the expected answer, so the test also fails if the action never
  // runs.
  bool returned = true;
  bool updateFinished = false;
  OnUpdate& actor = onUpdate([&] { returned = SceneManager::loadSceneNow("Second"); });
  actor.finished = &updateFinished;
  FrameLoop::runFrame(1.0f / 60.0f);
  EXPECT_FALSE(returned);
  EXPECT_TRUE(updateFinished) << "the caller went on in a scene that was still there";
  EXPECT_EQ(scene().name(), "Second") << "the load still happens, at the end of the frame";
}

TEST_F(SceneRulesTest, BetweenFramesALoadIsAtOnce) {
  FrameLoop::runFrame(1.0f / 60.0f);
  EXPECT_TRUE(SceneManager::loadSceneNow("Second"));
  EXPECT_EQ(scene().name(), "Second");
}

TEST_F(SceneRulesTest, NothingNewGoesUnderAnObjectBeingDestroyed) {
  GameObject& dying = scene().createObject("Dying");
  scene().destroy(dying);
  EXPECT_DEATH(scene().createObject("Child", &dying),
               "a new object is not put under an object being destroyed");
}

TEST_F(SceneRulesTest, ReleasedANewChildOfADyingObjectGoesWithIt) {
  released();
  GameObject& dying = scene().createObject("Dying");
  scene().destroy(dying);
  // The dying object is still there until the frame runs, which is why it can be named as a parent
  // here.
  GameObject& child = scene().createObject("Child", &dying);
  EXPECT_TRUE(child.isDestroyed());
  FrameLoop::runFrame(1.0f / 60.0f);
  EXPECT_EQ(scene().find("Child"), nullptr);
  EXPECT_EQ(scene().find("Dying"), nullptr);
}

TEST_F(SceneRulesTest, ATemplateIsNoParentOfASceneObjectAndIsNeverDestroyed) {
  GameObject& templ = Resources::createTemplate("Test/Template");
  // EXPECT_DEATH runs its statement in a child process, so the template and the scene are
  // untouched for the checks that follow.
  EXPECT_DEATH(scene().createObject("Child", &templ),
               "a new object's parent belongs to the scene creating it");
  EXPECT_DEATH(scene().destroy(templ), "an object is destroyed by the scene it belongs to");

  released();
  // The template serves as both the source and the forbidden parent, which takes the parent rule
  // through instantiate() as well as createObject().
  GameObject& child = scene().instantiate(templ, &templ);
  EXPECT_EQ(child.parent(), nullptr) << "released, it becomes a root of the scene";
  EXPECT_EQ(child.scene(), &scene());
  scene().destroy(templ);
  // A frame has to pass before the lookup, since destruction takes effect there; checking at once
  // would prove nothing.
  FrameLoop::runFrame(1.0f / 60.0f);
  EXPECT_EQ(Resources::load("Test/Template"), &templ);
  EXPECT_TRUE(templ.children().empty());
}

}  // namespace
