// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A live empty scene, clean resources, and small clips whose frames are named
// "<clip><index>" so a test can read which frame an object shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EmptyScene.h"

namespace animtest {

// Gives the animation tests clips with recognisable sprites, an empty scene to put animators in,
// and time that moves only when a test steps it. A test builds a controller from makeClip clips,
// attaches it with animated(), steps with frames() and reads the result through shownFrame().
// Scenes and resources are global, so the fixture clears them before and after each test.
inline std::shared_ptr<engine::AnimationClip> makeClip(const std::string& name, int frameCount,
                                                       float frameRate, bool loop) {
  std::vector<std::shared_ptr<const engine::Sprite>> frames;
  for (int i = 0; i < frameCount; ++i) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name + std::to_string(i);
    frames.push_back(std::move(s));
  }
  return std::make_shared<engine::AnimationClip>(name, std::move(frames), frameRate, loop);
}

class AnimationTest : public ::testing::Test {
 protected:
  // At this step a clip of 10 frames per second changes its picture every 6 frames.
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::log::setMinimumLevel(engine::log::Level::Error);  // misuse warnings are expected in some cases
    engine::SceneManager::reset();
    engine::FrameLoop::reset();
    engine::MainThreadQueue::clear();
    engine::Resources::clear();
    // Comes last, because resetting the scene manager after it would drop the scene the tests
    // build in.
    test_support::loadEmptyScene("Empty");
  }
  void TearDown() override {
    engine::SceneManager::reset();
    engine::Resources::clear();
    engine::log::setMinimumLevel(engine::log::Level::Info);
  }

  engine::Scene& scene() { return engine::SceneManager::activeScene(); }

  /// An object with a sprite renderer and an animator playing `controller`.
  engine::Animator& animated(std::shared_ptr<const engine::AnimatorController> controller,
                             const std::string& name = "Animated") {
    auto& o = scene().createObject(name);
    // The renderer is added before the controller is set, as tests expect the first sprite to show
    // without running a frame.
    o.addComponent<engine::SpriteRenderer>();
    auto& a = o.addComponent<engine::Animator>();
    a.setController(std::move(controller));
    return a;
  }

  static std::string shownFrame(const engine::Animator& a) {
    auto* r = a.gameObject().getComponent<engine::SpriteRenderer>();
    // A missing renderer or sprite gives a readable mismatch instead of a null access.
    return r && r->sprite ? r->sprite->name : std::string("(none)");
  }

  static void frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) engine::FrameLoop::runFrame(dt);
  }
};

}  // namespace animtest
