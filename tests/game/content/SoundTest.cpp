#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Resources.h"
#include "game/content/sound/Music.h"
#include "game/content/sound/RegisterSounds.h"

namespace game::content {
namespace {

using engine::AudioClip;
using engine::Resources;

// Every clip the game asks for, with the length it should have (seconds).
struct Expected {
  const char* path;
  float minSeconds, maxSeconds;
};
const Expected kClips[] = {
    {"Sounds/Bomb Explosion", 0.7f, 1.6f},  {"Sounds/Bomb Plant", 0.08f, 0.3f},
    {"Sounds/Player Death", 1.0f, 2.0f},    {"Sounds/Pass The Portal", 0.8f, 2.0f},
    {"Sounds/Get PowerUp", 0.25f, 0.8f},    {"Sounds/Menu Move", 0.02f, 0.1f},
    {"Sounds/Menu Select", 0.1f, 0.4f},     {"Sounds/Coin", 0.2f, 0.6f},
    {"Sounds/Hero Hit", 0.15f, 0.5f},       {"Sounds/Boss Hit", 0.1f, 0.6f},
    {"Sounds/Wheel Tick", 0.01f, 0.06f},    {"Music/Campage Music", 20.0f, 40.0f},
    {"Music/Boss Music", 20.0f, 40.0f},     {"Music/Menu Music", 20.0f, 40.0f},
    {"Sounds/Campage Music", 20.0f, 40.0f}, {"Sounds/Boss Music", 20.0f, 40.0f},
    {"Sounds/Boss Bubble", 0.1f, 0.5f},     {"Sounds/Boss Pop", 0.05f, 0.4f},
    {"Sounds/Boss Shield", 0.3f, 1.2f},     {"Sounds/Boss Fire", 0.4f, 1.2f},
    {"Sounds/Boss Teleport", 0.4f, 1.5f},   {"Sounds/Boss Spirit", 0.4f, 1.4f},
};

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::clear();
    registerSounds();
  }
  void TearDown() override { Resources::clear(); }
};

TEST_F(SoundTest, EveryClipIsRegisteredWithItsLengthAndNoClipping) {
  for (const auto& e : kClips) {
    auto clip = Resources::loadAsset<AudioClip>(e.path);
    ASSERT_NE(clip, nullptr) << e.path;
    EXPECT_EQ(clip->sampleRate, 22050) << e.path;
    EXPECT_GE(clip->length(), e.minSeconds) << e.path;
    EXPECT_LE(clip->length(), e.maxSeconds) << e.path;
    int peak = 0;
    std::size_t atLimit = 0;
    double energy = 0;
    for (auto s : clip->samples) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      if (s == 32767 || s == -32767 || s == -32768) ++atLimit;
      energy += static_cast<double>(s) * s;
    }
    EXPECT_EQ(atLimit, 0u) << e.path << " touches the 16-bit limit (clipped)";
    EXPECT_GT(peak, 8000) << e.path << " is too quiet";
    EXPECT_GT(std::sqrt(energy / clip->samples.size()), 300.0) << e.path << " is nearly silent";
  }
  EXPECT_EQ(soundBook().size(), std::size(kClips)) << "a clip is registered that the table does not list";
}

TEST_F(SoundTest, MusicLoopsWithoutAClick) {
  for (const char* path : {"Music/Campage Music", "Music/Boss Music", "Music/Menu Music"}) {
    auto clip = Resources::loadAsset<AudioClip>(path);
    ASSERT_NE(clip, nullptr);
    // Across the seam the wave moves no more than it does between any two neighbours.
    int biggestStep = 0;
    for (std::size_t i = 1; i < clip->samples.size(); ++i)
      biggestStep = std::max(biggestStep, std::abs(clip->samples[i] - clip->samples[i - 1]));
    int seam = std::abs(clip->samples.front() - clip->samples.back());
    EXPECT_LE(seam, biggestStep) << path;
    // A whole number of bars at the score's tempo.
    for (const auto& score : sound::scores()) {
      if (std::string("Music/") + std::string(score.name) == path) {
        EXPECT_NEAR(clip->length(), sound::scoreSeconds(score), 0.001) << path;
      }
    }
  }
}

TEST_F(SoundTest, RegisteringAgainReusesTheSynthesisedClips) {
  auto first = Resources::loadAsset<AudioClip>("Sounds/Coin");
  Resources::clear();
  registerSounds();
  EXPECT_EQ(Resources::loadAsset<AudioClip>("Sounds/Coin"), first);
}

TEST(SoundScoreTest, ABadScoreIsReportedByName) {
  sound::Score broken = sound::scores().front();
  broken.melody = "C5 D5";  // far too short for its bars
  try {
    sound::renderScore(broken);
    ADD_FAILURE() << "a short melody was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Campage Music"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace game::content
