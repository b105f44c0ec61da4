#pragma once
// The reset every headless scene fixture starts from: the game's state holders, then the
// scene manager, then the frame loop. The tests share one process, so the order stays the one
// the fixtures have always used; each fixture adds its own resets after this one.
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "game/streams/StreamTestSupport.h"

namespace test_support {

inline void resetEngineForTests() {
  game::test::resetGameState();
  engine::SceneManager::reset();
  engine::FrameLoop::reset();
}

}  // namespace test_support
