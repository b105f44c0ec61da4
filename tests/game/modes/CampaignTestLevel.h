#pragma once
// A live campaign level for the flow tests: the real level scene (grid, builder, scene
// controller, panels, statistics, camera, sounds) built from a small fixture map under the
// campaign names the tests need, a fresh data directory, an advertising provider that
// loads at once and plays short cards, and helpers that step frames.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/Advertising.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/ui/EventSystem.h"
#include "game/content/Content.h"
#include "game/content/levels/CampaignLevelScene.h"
#include "game/content/levels/SceneNotices.h"
#include "game/enemies/WayFinder.h"
#include "game/menus/GamePausePopUp.h"
#include "game/modes/SceneController.h"
#include "game/modes/StatisticController.h"
#include "game/persistence/DataStore.h"
#include "game/persistence/Save.h"
#include "game/player/Player.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/StreamTestSupport.h"
#include "game/world/GameMap.h"
#include "game/world/Portal.h"
#include "support/EngineReset.h"
#include "support/TempDataDir.h"

namespace game::modestest {

inline std::filesystem::path fixtureMap() {
  return std::filesystem::path(DETONAUT_TEST_FIXTURES) / "modes" / "small_campaign.tmj";
}

class CampaignLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::resetEngineForTests();
    engine::Input::reset();
    engine::CollisionMatrix::reset();
    test_support::resetAdvertisingForTests();
    GameMap::resetForTests();
    WayFinder::ResetSharedState();
    StatisticController::reset();
    SceneController::isNoLife = false;
    SceneController::tempData.reset();
    Portal::isFindPlayer = false;
    dataDir_.emplace("detonaut-flow");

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
    engine::SceneManager::setSceneLoadedListener([this](engine::Scene& s) { loaded.push_back(s.name()); });
    engine::Trace::setSink([this](const nlohmann::ordered_json& e) { events.push_back(e); });
  }

  void TearDown() override {
    engine::Trace::setSink(nullptr);
    engine::SceneManager::reset();
    engine::ads::Advertising::reset();
    engine::Input::reset();
    engine::CollisionMatrix::reset();
    GameMap::resetForTests();
    WayFinder::ResetSharedState();
    dataDir_.reset();
    test::resetGameState();
  }

  engine::Scene& scene() { return engine::SceneManager::activeScene(); }

  void frame() {
    engine::Input::beginFrame();
    engine::EventSystem::processFrame(scene());
    engine::FrameLoop::runFrame(1.0f / 60.0f);
  }

  /// Steps frames until `done` holds; false after `maxFrames` frames.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) frame();
    return done();
  }
  /// The same for what waits on real time (advertising cards): a generous wall-clock limit.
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

  Player* hero() {
    engine::GameObject* o = scene().findWithTag("Player");
    return o ? o->getComponent<Player>() : nullptr;
  }
  SceneController* controller() { return scene().findObjectOfType<SceneController>(true); }

  int count(const std::string& event) const {
    int n = 0;
    for (auto& e : events)
      if (e.value("event", "") == event) ++n;
    return n;
  }

  std::vector<std::string> loaded;
  std::vector<nlohmann::ordered_json> events;

 private:
  std::optional<test_support::TempDataDir> dataDir_;
};

}  // namespace game::modestest
