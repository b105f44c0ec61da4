// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A live campaign level for the flow tests: the real level scene (grid, builder, scene
// controller, panels, statistics, camera, sounds) built from a small fixture map under the
// campaign names the tests need, a fresh data directory and an advertising provider that
// loads at once and plays short cards, on the live-scene frame of tests/support.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/ads/Advertising.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/menus/GamePausePopUp.h"
#include "game/modes/SceneController.h"
#include "game/persistence/DataStore.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "game/player/Player.h"
#include "game/scenes/CampaignLevelScene.h"
#include "game/scenes/Content.h"
#include "game/scenes/EndingScene.h"
#include "game/scenes/SceneNotices.h"
#include "game/streams/GameStateStream.h"
#include "game/world/Portal.h"
#include "support/LiveSceneTest.h"

namespace game::modestest {

inline std::filesystem::path fixtureMap() {
  return std::filesystem::path(DETONAUT_TEST_FIXTURES) / "modes" / "small_campaign.tmj";
}

class CampaignLevelTest : public test_support::LiveSceneTest {
 protected:
  void SetUp() override {
    LiveSceneTest::SetUp();
    test_support::resetAdvertisingForTests();
    useFreshDataDir("detonaut-flow");

    engine::ads::AdsSettings ads = engine::ads::Advertising::settings();
    ads.loadSeconds = 0.0f;
    ads.interstitialSeconds = 0.05f;
    ads.rewardedSeconds = 0.05f;
    engine::ads::Advertising::setSettings(ads);

    content::registerContent();
    content::registerSceneNotices();
    for (const char* name : {"Stage 1-1", "Stage 1-2", "Stage 8-8"})
      engine::SceneManager::registerBuilder(
          name, [](engine::Scene& s) { content::buildCampaignLevel(s, fixtureMap()); });
    registerEndingScene();
    Session::get().campaignEnd = {};
    listen();
  }

  /// The same as runUntil for what waits on real time (advertising cards): a generous
  /// wall-clock limit.
  bool runUntilRealtime(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline) frame();
    return done();
  }

  /// Loads `name` and plays its intro until GAMEPLAY.
  void startLevel(const std::string& name) {
    ASSERT_TRUE(engine::SceneManager::loadSceneNow(name));
    ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::GAMEPLAY; }, 600));
  }

  /// Escape held for one frame and let go: the pause key as the scene controller reads it
  /// (no user-interface frame, so no button takes it).
  void pressEscape() {
    engine::Input::beginFrame();
    engine::Input::injectKey(engine::Key::Escape, true);
    engine::FrameLoop::runFrame(1.0f / 60.0f);
    engine::Input::injectKey(engine::Key::Escape, false);
  }

  SceneController* controller() { return scene().findObjectOfType<SceneController>(true); }
};

}  // namespace game::modestest
