// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame a live-scene fixture stands on: the engine and the game's shared state reset,
// a fresh data directory, frames stepped as the game steps them, and what the scenes report
// (scenes loaded, trace events) collected for the test to read. Each mode's fixture adds its
// own scenes, resets and advertising in its SetUp, ending with listen().
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/Advertising.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/ui/EventSystem.h"
#include "game/enemies/WayFinder.h"
#include "game/grid/GameMap.h"
#include "game/persistence/Session.h"
#include "game/player/Player.h"
#include "game/streams/StreamTestSupport.h"
#include "support/EngineReset.h"
#include "support/TempDataDir.h"

namespace test_support {

class LiveSceneTest : public ::testing::Test {
 protected:
  /// The resets every live scene needs, in the order the fixtures have always used.
  void SetUp() override { resetForLiveScene(); }

  void TearDown() override {
    engine::Trace::setSink(nullptr);
    engine::SceneManager::reset();
    engine::ads::Advertising::reset();
    engine::Input::reset();
    engine::CollisionMatrix::reset();
    game::WayFinder::ResetSharedState();
    dataDir_.reset();
    game::test::resetGameState();
  }

  /// Saves go to a new empty directory named after `prefix` until the test ends.
  void useFreshDataDir(const std::string& prefix) { dataDir_.emplace(prefix); }

  /// From now on every scene loaded and every trace event is kept in `loaded` / `events`.
  void listen() {
    engine::SceneManager::setSceneLoadedListener([this](engine::Scene& s) { loaded.push_back(s.name()); });
    engine::Trace::setSink([this](const nlohmann::ordered_json& e) { events.push_back(e); });
  }

  engine::Scene& scene() { return engine::SceneManager::activeScene(); }

  /// One frame as the game runs it headless: input, the user interface, then 1/60 s.
  /// `input` runs after the frame's input is cleared (keys pressed or let go).
  void frame(const std::function<void()>& input = {}) {
    engine::Input::beginFrame();
    if (input) input();
    engine::EventSystem::processFrame(scene());
    engine::FrameLoop::runFrame(1.0f / 60.0f);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  /// Steps frames until `done` holds; false after `maxFrames` frames.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) frame();
    return done();
  }

  game::Player* hero() {
    engine::GameObject* o = scene().findWithTag("Player");
    return o ? o->getComponent<game::Player>() : nullptr;
  }

  /// How many trace events named `event` have been seen.
  int count(const std::string& event) const {
    int n = 0;
    for (auto& e : events)
      if (e.value("event", "") == event) ++n;
    return n;
  }

  std::vector<std::string> loaded;
  std::vector<nlohmann::ordered_json> events;

 private:
  std::optional<TempDataDir> dataDir_;
};

}  // namespace test_support
