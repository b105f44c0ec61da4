// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A live "Survival" scene for the survival tests: the real scene built from the arena maps in
// assets/levels/survival (all of them, or the one a test asks for), a fresh data directory,
// an advertising provider that loads at once and a stand-in menu scene, on the live-scene
// frame of tests/support.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ads/Advertising.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/modes/SceneController.h"
#include "game/modes/survival/SurvivalController.h"
#include "game/modes/survival/SurvivalStatistic.h"
#include "game/modes/survival/SurvivalTileMap.h"
#include "game/scenes/Content.h"
#include "game/scenes/SurvivalScene.h"
#include "game/streams/GameStateStream.h"
#include "support/LiveSceneTest.h"

namespace game::survivaltest {

inline std::filesystem::path levelsFolder() {
  return std::filesystem::path(DETONAUT_SOURCE_DIR) / "assets" / "levels";
}

class SurvivalSceneTest : public test_support::LiveSceneTest {
 protected:
  void SetUp() override {
    LiveSceneTest::SetUp();
    engine::ads::Advertising::reset();
    useFreshDataDir("detonaut-survival");

    engine::ads::AdsSettings ads;
    ads.loadSeconds = 0.0f;
    ads.interstitialSeconds = 0.05f;
    engine::ads::Advertising::setSettings(ads);

    content::registerContent();
    useArenas(survivalArenaMaps(levelsFolder()));
    engine::SceneManager::registerBuilder("MenuGame", [](engine::Scene& s) { s.createObject("Menu"); });
    listen();
  }

  /// "Survival" is built from these maps from now on.
  void useArenas(std::vector<std::filesystem::path> maps) {
    engine::SceneManager::registerBuilder(kSurvivalSceneName,
                                          [maps](engine::Scene& s) { buildSurvivalScene(s, maps); });
  }

  /// Loads "Survival" and plays its intro until GAMEPLAY.
  void startGame() {
    ASSERT_TRUE(engine::SceneManager::loadSceneNow(kSurvivalSceneName));
    ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::GAMEPLAY; }, 600));
    frame();  // the first enemies start
  }

  SurvivalTileMap* arena() {
    engine::GameObject* grid = scene().findWithTag("Grid");
    engine::GameObject* walls = grid ? grid->findChild("Walls") : nullptr;
    return walls ? walls->getComponent<SurvivalTileMap>() : nullptr;
  }
  SurvivalStatistic* panel() { return SurvivalStatistic::Instance(); }
};

}  // namespace game::survivaltest
