// SPDX-License-Identifier: GPL-3.0-or-later
// The boss arenas played by keys alone: a player with the record a new player has (one
// bomb, range one, three lives) who sees what is on screen wins "Stage 2-8" to "Stage 8-8"
// and passes the portal. The player is the arena bot of tests/support (it dodges blasts,
// fire, fireballs and creatures and lays bombs where a boss is likely to walk); it is no
// perfect player, so each arena gets a few tries with different dice before it counts as
// one nobody can win.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Random.h"
#include "game/modes/CampaignTestLevel.h"
#include "game/persistence/SaveKeys.h"
#include "support/ArenaBot.h"

namespace game::modestest {
namespace {

class BossArenaPlayTest : public CampaignLevelTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    CampaignLevelTest::SetUp();
    content::registerCampaignScenes(std::filesystem::path(DETONAUT_SOURCE_DIR) / "assets" / "levels");
  }

  /// Plays `name` from a fresh record until the scene changes; true when it led to `next`.
  bool play(const std::string& name, const std::string& next, std::uint32_t seed) {
    Save::setToDefault("single/player1");
    engine::Random::seed(seed);
    loaded.clear();
    events.clear();
    if (!engine::SceneManager::loadSceneNow(name)) return false;
    test_support::ArenaBot bot(seed);
    test_support::BotKeyboard keyboard;
    // Four minutes on the clock a life, three lives, and the curtains between.
    for (int f = 0; f < 3 * (240 + 10) * 60; ++f) {
      if (scene().name() != name) break;
      if (outOfLives()) break;
      engine::Input::beginFrame();
      for (auto [key, down] : keyboard.press(bot.think(scene()))) engine::Input::injectKey(key, down);
      engine::EventSystem::processFrame(scene());
      engine::FrameLoop::runFrame(1.0f / 60.0f);
    }
    // After the last arena the campaign flow decides where the way leads.
    return count("portal_entered") > 0 && (next.empty() || (!loaded.empty() && loaded.back() == next));
  }

  bool outOfLives() const {
    for (const auto& e : events)
      if (e.value("event", "") == "hero_died" && e.value("lives", 1) == 0) return true;
    return false;
  }
};

TEST_P(BossArenaPlayTest, APlayerWithTheStartingRecordWinsItAndPassesThePortal) {
  const int stage = GetParam();
  const std::string name = "Stage " + std::to_string(stage) + "-8";
  const std::string next = stage < 8 ? "Stage " + std::to_string(stage + 1) + "-1" : "";
  ASSERT_TRUE(engine::SceneManager::hasBuilder(name));
  bool won = false;
  for (std::uint32_t seed = 1; seed <= 3 && !won; ++seed) {
    won = play(name, next, seed);
  }
  EXPECT_TRUE(won) << name << " was not won in three tries";
  EXPECT_GE(count("boss_killed"), 1) << name;
  EXPECT_EQ(count("portal_opened"), 1) << name;
}

INSTANTIATE_TEST_SUITE_P(Stages, BossArenaPlayTest, ::testing::Range(2, 9),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return "Stage" + std::to_string(p.param) + "_8";
                         });

}  // namespace
}  // namespace game::modestest
