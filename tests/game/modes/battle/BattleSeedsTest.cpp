// SPDX-License-Identifier: GPL-3.0-or-later
// Whole matches, one per seed, headless (tests/support/BattleRunner): four Normal bots
// alone always finish, with a winner or a draw; and an idle hero among three Normal bots is
// found and blown up by one of them in most matches. The lengths are printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "support/BattleRunner.h"

namespace game::battletest {
namespace {

const std::string kLevels = (std::filesystem::path(DETONAUT_SOURCE_DIR) / "assets" / "levels").string();
constexpr int kSeeds = 20;

float median(std::vector<float> v) {
  std::sort(v.begin(), v.end());
  return (v[(v.size() - 1) / 2] + v[v.size() / 2]) / 2.0f;
}

TEST(BattleSeedsTest, FourNormalBotsAloneFinishEveryMatch) {
  std::vector<float> lengths;
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    test_support::BattleRunOptions o;
    o.seed = seed;
    o.maxSeconds = 300.0f;
    const auto r = test_support::runBattleMatch(o, kLevels);
    EXPECT_TRUE(r.ended) << "seed " << seed;
    EXPECT_GE(r.kills.size(), 3u) << "seed " << seed << ": at most one is left";
    lengths.push_back(r.seconds);
  }
  std::printf("four Normal bots, %d seeds: median match %.1f s of play\n", kSeeds,
              static_cast<double>(median(lengths)));
}

TEST(BattleSeedsTest, AnIdleHeroIsFoundAndBlownUpByTheBots) {
  int byBot = 0;
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    test_support::BattleRunOptions o;
    o.seed = seed;
    o.humans = 1;
    o.maxSeconds = 300.0f;
    const auto r = test_support::runBattleMatch(o, kLevels);
    EXPECT_TRUE(r.ended) << "seed " << seed;
    for (const auto& k : r.kills)
      if (k.hero && k.player == 1 && k.by >= 2) ++byBot;
  }
  std::printf("an idle hero among three Normal bots: a bot's blast took it in %d of %d matches\n", byBot,
              kSeeds);
  EXPECT_GT(byBot, kSeeds / 2);
}

}  // namespace
}  // namespace game::battletest
