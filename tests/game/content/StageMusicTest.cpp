// SPDX-License-Identifier: GPL-3.0-or-later
// Stage music: every later stage has a loop of its own that plays clean, is made once while
// it is wanted, and is what that stage's levels play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "game/content/sound/MusicStages.h"

namespace game::content::sound {
namespace {

TEST(StageMusicTest, EveryLaterStageHasItsOwnCleanLoopOfWholeBars) {
  std::set<std::string> names;
  for (const auto& score : scores()) names.insert(std::string(score.name));
  for (int stage = 2; stage <= 8; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const Score& score = stageScores()[static_cast<std::size_t>(stage - 2)];
    EXPECT_EQ(score.name, "Campaign Music " + std::to_string(stage));
    EXPECT_TRUE(names.insert(std::string(score.name)).second) << "two scores share a name";
    auto standIn = stageMusic(stage);
    ASSERT_NE(standIn, nullptr);
    EXPECT_NEAR(standIn->length(), scoreSeconds(score), 0.001) << "known before it is made";
    const engine::AudioClip* clip = &standIn->ready();
    EXPECT_NEAR(clip->length(), scoreSeconds(score), 0.001);
    EXPECT_GE(clip->length(), 20.0f) << "a loop shorter than this grows tiresome over a level";
    int peak = 0, biggestStep = 0;
    double energy = 0;
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
      const int s = clip->samples[i];
      peak = std::max(peak, std::abs(s));
      energy += static_cast<double>(s) * s;
      if (i > 0) biggestStep = std::max(biggestStep, std::abs(s - clip->samples[i - 1]));
    }
    EXPECT_LT(peak, 32767) << "clipped";
    EXPECT_GT(peak, 8000) << "too quiet";
    EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->samples.size())), 300.0) << "nearly silent";
    EXPECT_LE(std::abs(clip->samples.front() - clip->samples.back()), biggestStep) << "clicks at the seam";
  }
}

TEST(StageMusicTest, ALoopIsMadeOnceAndOnlyForStagesThatHaveOne) {
  EXPECT_EQ(stageMusic(1), nullptr) << "stage one plays the campaign music";
  EXPECT_EQ(stageMusic(0), nullptr);
  EXPECT_EQ(stageMusic(9), nullptr);
  EXPECT_EQ(stageMusic(5), stageMusic(5));
  EXPECT_NE(stageMusic(5), stageMusic(6));
  // The stage built last keeps its loop (its levels reload on every death); an older
  // stage's loop goes once nothing holds it.
  std::weak_ptr<const engine::AudioClip> older = stageMusic(5);
  const engine::AudioClip* latest = stageMusic(6).get();
  EXPECT_TRUE(older.expired());
  EXPECT_EQ(stageMusic(6).get(), latest);
}

}  // namespace
}  // namespace game::content::sound
