#pragma once
// A live "Survival" scene for the survival tests: the real scene built from the arena maps in
// assets/levels/survival (all of them, or the one a test asks for), a fresh data directory,
// an advertising provider that loads at once, a stand-in menu scene, and helpers that step
// frames and read the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/Advertising.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/ui/EventSystem.h"
#include "game/content/Content.h"
#include "game/enemies/WayFinder.h"
#include "game/modes/SceneController.h"
#include "game/modes/StatisticController.h"
#include "game/modes/survival/SurvivalController.h"
#include "game/modes/survival/SurvivalScene.h"
#include "game/modes/survival/SurvivalStatistic.h"
#include "game/modes/survival/SurvivalTileMap.h"
#include "game/player/Player.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/StreamTestSupport.h"
#include "game/world/GameMap.h"
#include "support/EngineReset.h"
#include "support/TempDataDir.h"

namespace game::survivaltest {

inline std::filesystem::path levelsFolder() {
  return std::filesystem::path(DETONAUT_SOURCE_DIR) / "assets" / "levels";
}

class SurvivalSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::resetEngineForTests();
    engine::Input::reset();
    engine::CollisionMatrix::reset();
    engine::ads::Advertising::reset();
    GameMap::resetForTests();
    WayFinder::ResetSharedState();
    StatisticController::reset();
    SurvivalTileMap::resetProgression();
    SurvivalController::isStartMethodFinished = false;
    dataDir_.emplace("detonaut-survival");

    engine::ads::AdsSettings ads;
    ads.loadSeconds = 0.0f;
    ads.interstitialSeconds = 0.05f;
    engine::ads::Advertising::setSettings(ads);

    content::registerContent();
    useArenas(survivalArenaMaps(levelsFolder()));
    engine::SceneManager::registerBuilder("MenuGame", [](engine::Scene& s) { s.createObject("Menu"); });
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

  /// "Survival" is built from these maps from now on.
  void useArenas(std::vector<std::filesystem::path> maps) {
    engine::SceneManager::registerBuilder(kSurvivalSceneName,
                                          [maps](engine::Scene& s) { buildSurvivalScene(s, maps); });
  }

  engine::Scene& scene() { return engine::SceneManager::activeScene(); }

  void frame() {
    engine::Input::beginFrame();
    engine::EventSystem::processFrame(scene());
    engine::FrameLoop::runFrame(1.0f / 60.0f);
  }
  bool runUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) frame();
    return done();
  }

  /// Loads "Survival" and plays its intro until GAMEPLAY.
  void startGame() {
    ASSERT_TRUE(engine::SceneManager::loadSceneNow(kSurvivalSceneName));
    ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::GAMEPLAY; }, 600));
    frame();  // the first enemies start
  }

  Player* hero() {
    engine::GameObject* o = scene().findWithTag("Player");
    return o ? o->getComponent<Player>() : nullptr;
  }
  SurvivalTileMap* arena() {
    engine::GameObject* grid = scene().findWithTag("Grid");
    engine::GameObject* walls = grid ? grid->findChild("Walls") : nullptr;
    return walls ? walls->getComponent<SurvivalTileMap>() : nullptr;
  }
  SurvivalStatistic* panel() { return SurvivalStatistic::Instance(); }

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

}  // namespace game::survivaltest
