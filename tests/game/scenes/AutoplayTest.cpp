// SPDX-License-Identifier: GPL-3.0-or-later
// The campaign's autoplayer (tests/support/CampaignAutoplayer) on one level of each stage,
// from a fresh record, by the hero's keys alone: it finds the portal, opens it and passes
// it within the level's clock. It is no perfect player, so each level gets a few seeds
// before it counts as lost; tools/autoplay plays all 64 (docs/autoplay.md).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/persistence/DataStore.h"
#include "support/CampaignAutoplayer.h"
#include "support/CampaignRunner.h"

namespace game {
namespace {

class AutoplayTest : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayTest, TheAutoplayerWinsTheLevelFromAFreshRecord) {
  const int level = GetParam();
  const std::string levels = (std::filesystem::path(DETONAUT_SOURCE_DIR) / "assets" / "levels").string();
  test_support::LevelRunResult r;
  std::string tries;
  for (std::uint32_t seed = 1; seed <= 3 && !r.won; ++seed) {
    test_support::LevelRunOptions o;
    o.buildIndex = level;
    o.seed = seed;
    r = test_support::playCampaignLevel(o, levels, [](std::uint32_t s) {
      auto bot = std::make_shared<test_support::CampaignAutoplayer>(s);
      return [bot](engine::Scene& scene) { return bot->think(scene); };
    });
    tries += " seed " + std::to_string(seed) + ":" + r.causes + (r.won ? " won" : "") + ";";
  }
  EXPECT_TRUE(r.won) << DataStore::stageName(level) << tries;
  if (r.won) {
    EXPECT_EQ(r.next, level < 64 ? DataStore::stageName(level + 1) : "Ending");
  }
}

// One level of each stage, the last one the boss arena that ends the campaign.
INSTANTIATE_TEST_SUITE_P(OnePerStage, AutoplayTest, ::testing::Values(1, 9, 17, 25, 33, 42, 49, 64),
                         [](const ::testing::TestParamInfo<int>& p) {
                           std::string name = DataStore::stageName(p.param);
                           for (char& c : name)
                             if (c == ' ' || c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace game
