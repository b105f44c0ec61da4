// SPDX-License-Identifier: GPL-3.0-or-later
// The session: the play state that outlives a scene, on the main thread only, with the
// mode of play the one value other threads may touch.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/persistence/Session.h"
#include "support/EngineReset.h"

namespace game {
namespace {

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::resetEngineForTests(); }
  void TearDown() override { test_support::resetEngineForTests(); }
};

TEST_F(SessionTest, ItsValuesOutliveTheSceneTheyWereSetIn) {
  engine::SceneManager::registerBuilder("Stage 1-1", [](engine::Scene&) {});
  engine::SceneManager::registerBuilder("Stage 1-2", [](engine::Scene&) {});
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("Stage 1-1"));
  Session::get().saveSlot = "multi2";
  Session::get().points = 1200;
  Session::get().battleWins = {1, 2};
  Session::setMode(GameModeState::SERVER_MULTIPLAYER);

  ASSERT_TRUE(engine::SceneManager::loadSceneNow("Stage 1-2"));
  EXPECT_EQ(Session::get().saveSlot, "multi2");
  EXPECT_EQ(Session::get().points, 1200);
  EXPECT_EQ(Session::get().battleWins, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(Session::mode(), GameModeState::SERVER_MULTIPLAYER);
}

TEST_F(SessionTest, TheModeIsSetFromATransportThreadAndTheRestOnlyOnTheMainThread) {
  std::thread([] { Session::setMode(GameModeState::CLIENT_MULTIPLAYER); }).join();
  EXPECT_EQ(Session::mode(), GameModeState::CLIENT_MULTIPLAYER);
  EXPECT_DEATH(std::thread([] { Session::get().points = 1; }).join(),
               "the session is used on the main thread only");
}

}  // namespace
}  // namespace game
