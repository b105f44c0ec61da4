// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reset every game scene fixture starts from: the game's state holders, then the
// scene manager (given the game's build list again) and the scene links as the start-up
// installs them, then the frame loop. The tests share one process, so the order stays the
// one the fixtures have always used; each fixture adds its own resets after this one.
#include <string>

#include "engine/ads/Advertising.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/CollisionMatrix.h"
#include "game/content/AdvertisingSetup.h"
#include "game/enemies/WayFinder.h"
#include "game/modes/BuildList.h"
#include "game/scenes/PlayLinks.h"
#include "game/streams/StreamTestSupport.h"
#include "support/EmptyScene.h"

namespace test_support {

inline void resetEngineForTests() {
  game::test::resetGameState();
  engine::SceneManager::reset();
  game::installSceneBuildList();
  game::installSceneLinks();
  engine::FrameLoop::reset();
}

/// resetEngineForTests(), then what every live level scene shares besides: input and the
/// collision rules (the level grid, the distance field and the running score start afresh
/// with the scene and the session).
inline void resetForLiveScene() {
  resetEngineForTests();
  engine::Input::reset();
  engine::CollisionMatrix::reset();
  game::WayFinder::ResetSharedState();
}

/// The advertising provider without ads, cards or settings, then given the game's units
/// and adverts as at start-up.
inline void resetAdvertisingForTests() {
  engine::ads::Advertising::reset();
  game::AdvertisingSetup::install();
}

/// resetEngineForTests(), then an empty scene called `name` (its build index as the game
/// numbers it) as the active scene.
inline engine::Scene& openEmptyScene(const std::string& name = "Stage 1-1") {
  resetEngineForTests();
  return loadEmptyScene(name);
}

}  // namespace test_support
