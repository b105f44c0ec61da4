// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The empty scene most fixtures start from, for engine and game tests alike. Game fixtures
// reset with resetEngineForTests() (EngineReset.h) first; engine fixtures with
// SceneManager::reset() and FrameLoop::reset().
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace test_support {

/// A scene called `name` with nothing in it, loaded now and returned as the active scene.
inline engine::Scene& loadEmptyScene(const std::string& name) {
  engine::SceneManager::registerBuilder(name, [](engine::Scene&) {});
  engine::SceneManager::loadSceneNow(name);
  return engine::SceneManager::activeScene();
}

}  // namespace test_support
