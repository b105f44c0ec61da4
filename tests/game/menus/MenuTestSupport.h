// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh store in a temporary directory and the engine and game holders back to their
// start, for the menu's tests; and helpers that step frames with injected keys.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/Advertising.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/menus/MainMenu.h"
#include "game/persistence/Save.h"
#include "game/player/ScreenController.h"
#include "game/streams/StreamTestSupport.h"
#include "support/EngineReset.h"
#include "support/TempDataDir.h"

namespace game::test {

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::resetEngineForTests();
    engine::Input::reset();
    test_support::resetAdvertisingForTests();
    ScreenController::getJoystickController().direction = JoystickDirections::STAND;
    dataDir_.emplace("detonaut-menu");
    engine::Trace::setSink([this](const nlohmann::ordered_json& e) { trace_.push_back(e); });
  }
  void TearDown() override {
    engine::Trace::setSink(nullptr);
    engine::SceneManager::reset();
    engine::Input::reset();
    engine::ads::Advertising::reset();
    dataDir_.reset();
    resetGameState();
  }

  static void frame() {
    engine::Input::beginFrame();
    engine::EventSystem::processFrame(engine::SceneManager::activeScene());
    engine::FrameLoop::runFrame(1.0f / 60.0f);
  }
  static void frames(int count) {
    for (int k = 0; k < count; ++k) frame();
  }
  /// A key pressed for one frame and released in the next.
  static void press(engine::Key key) {
    engine::Input::beginFrame();
    engine::Input::injectKey(key, true);
    engine::EventSystem::processFrame(engine::SceneManager::activeScene());
    engine::FrameLoop::runFrame(1.0f / 60.0f);
    engine::Input::beginFrame();
    engine::Input::injectKey(key, false);
    engine::EventSystem::processFrame(engine::SceneManager::activeScene());
    engine::FrameLoop::runFrame(1.0f / 60.0f);
  }
  /// Steps frames until `done` holds, at most `limit` frames; false when it never did.
  template <class Pred>
  static bool runUntil(Pred done, int limit = 2000) {
    for (int k = 0; k < limit; ++k) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  /// Steps frames until `done` holds or `seconds` of wall time pass. For waits on another
  /// thread (a connection, a device list): a frame count alone passes in a blink on an idle
  /// machine and is too short on a loaded one.
  template <class Pred>
  static bool runUntilRealtime(Pred done, double seconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  /// Trace events called `name`, in order.
  std::vector<nlohmann::ordered_json> events(const std::string& name) const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& e : trace_)
      if (e.value("event", "") == name) out.push_back(e);
    return out;
  }

  std::optional<test_support::TempDataDir> dataDir_;
  std::vector<nlohmann::ordered_json> trace_;
};

}  // namespace game::test
