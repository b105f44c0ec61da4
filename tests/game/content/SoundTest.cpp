// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Resources.h"
#include "game/content/sound/Music.h"
#include "game/content/sound/MusicStages.h"
#include "game/content/sound/RegisterSounds.h"

namespace game::content {
namespace {

using engine::AudioClip;
using engine::Resources;

// Every clip the game asks for, with the length it should have (seconds).
struct Expected {
  const char* path;
  // Both bounds are inclusive.
  float minSeconds, maxSeconds;
};
// The table has 22 rows, one for each registered path. Campaign Music and Boss Music are each
// listed under both Music/ and Sounds/, because a path counts as an entry of its own even where
// the track is the same.
const Expected kClips[] = {
    {"Sounds/Bomb Explosion", 0.7f, 1.6f},   {"Sounds/Bomb Plant", 0.08f, 0.3f},
    {"Sounds/Player Death", 1.0f, 2.0f},     {"Sounds/Pass The Portal", 0.8f, 2.0f},
    {"Sounds/Get PowerUp", 0.25f, 0.8f},     {"Sounds/Menu Move", 0.02f, 0.1f},
    {"Sounds/Menu Select", 0.1f, 0.4f},      {"Sounds/Coin", 0.2f, 0.6f},
    {"Sounds/Hero Hit", 0.15f, 0.5f},        {"Sounds/Boss Hit", 0.1f, 0.6f},
    {"Sounds/Wheel Tick", 0.01f, 0.06f},     {"Music/Campaign Music", 20.0f, 40.0f},
    {"Music/Boss Music", 20.0f, 40.0f},      {"Music/Menu Music", 20.0f, 40.0f},
    {"Sounds/Campaign Music", 20.0f, 40.0f}, {"Sounds/Boss Music", 20.0f, 40.0f},
    {"Sounds/Boss Bubble", 0.1f, 0.5f},      {"Sounds/Boss Pop", 0.05f, 0.4f},
    {"Sounds/Boss Shield", 0.3f, 1.2f},      {"Sounds/Boss Fire", 0.4f, 1.2f},
    {"Sounds/Boss Teleport", 0.4f, 1.5f},    {"Sounds/Boss Spirit", 0.4f, 1.4f},
};

// Each test starts from an empty registry holding only what registerSounds puts there, and empties
// it again afterwards so that no clip leaks into another test.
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
    auto registered = Resources::loadAsset<AudioClip>(e.path);
    ASSERT_NE(registered, nullptr) << e.path;
    // The raw pointer stays valid because registered holds the clip for the whole loop body.
    const AudioClip* clip = &registered->ready();
    // The rate turns sample counts into seconds: Coin has 9261 samples, and 9261 / 22050 = 0.42 s,
    // inside its range of 0.2 to 0.6.
    EXPECT_EQ(clip->sampleRate, 22050) << e.path;
    EXPECT_GE(clip->length(), e.minSeconds) << e.path;
    EXPECT_LE(clip->length(), e.maxSeconds) << e.path;
    // What a silent run is told of the clip is the clip's own length.
    EXPECT_EQ(registered->length(), clip->length()) << e.path;
    EXPECT_FALSE(registered->empty()) << e.path;
    int peak = 0;
    std::size_t atLimit = 0;
    double energy = 0;
    for (auto s : clip->samples) {
      // Widening to int first lets -32768 have the magnitude 32768, which 16 bits cannot hold.
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      if (s == 32767 || s == -32767 || s == -32768) ++atLimit;
      energy += static_cast<double>(s) * s;
    }
    EXPECT_EQ(atLimit, 0u) << e.path << " touches the 16-bit limit (clipped)";
    EXPECT_GT(peak, 8000) << e.path << " is too quiet";
    // The root mean square catches what the peak misses: one sample of 9000 in 9261 silent ones
    // passes the peak check, but gives about 9000 / 96 = 94 here.
    EXPECT_GT(std::sqrt(energy / clip->samples.size()), 300.0) << e.path << " is nearly silent";
  }
  // The loop has shown that each listed path exists, so equal sizes mean that the book holds
  // nothing else.
  EXPECT_EQ(soundBook().size(), std::size(kClips)) << "a clip is registered that the table does not list";
}

TEST_F(SoundTest, MusicLoopsWithoutAClick) {
  for (const char* path : {"Music/Campaign Music", "Music/Boss Music", "Music/Menu Music"}) {
    auto registered = Resources::loadAsset<AudioClip>(path);
    ASSERT_NE(registered, nullptr);
    const AudioClip* clip = &registered->ready();
    // Across the seam the wave moves no more than it does between any two neighbours.
    int biggestStep = 0;
    // Starts at 1 because each sample is compared with the one before it. The subtraction is done
    // in int, so even a jump of 65535 does not overflow.
    for (std::size_t i = 1; i < clip->samples.size(); ++i)
      biggestStep = std::max(biggestStep, std::abs(clip->samples[i] - clip->samples[i - 1]));
    // When the track loops, the last sample is followed directly by the first.
    int seam = std::abs(clip->samples.front() - clip->samples.back());
    EXPECT_LE(seam, biggestStep) << path;
    // A whole number of bars at the score's tempo.
    for (const auto& score : sound::scores()) {
      if (std::string("Music/") + std::string(score.name) == path) {
        // One millisecond is about 22 samples at 22050 Hz, which leaves room for rounding to a
        // whole sample but not for a missing beat.
        EXPECT_NEAR(clip->length(), sound::scoreSeconds(score), 0.001) << path;
      }
    }
  }
}

TEST_F(SoundTest, RegisteringAgainReusesTheSynthesisedClips) {
  // Holding this pointer across the clear keeps the clip alive, so a new clip could not take its
  // address and pass for the same one.
  auto first = Resources::loadAsset<AudioClip>("Sounds/Coin");
  Resources::clear();
  registerSounds();
  EXPECT_EQ(Resources::loadAsset<AudioClip>("Sounds/Coin"), first);
}

// Every sample of every clip, as first synthesised; a change to how the sounds are made
// (block rendering, streaming effects) must leave all of them exactly as they were. A
// deliberate change to a recipe updates its row: the failure prints the new value.
std::uint64_t fingerprint(const AudioClip& clip) {
  // This is the 64-bit FNV-1a hash: starting from the offset basis, each byte is XORed in and the
  // result is then multiplied by the prime. Swapping those two steps would change every stored
  // value.
  std::uint64_t h = 14695981039346656037ull;
  auto mixIn = [&](std::uint16_t v) {
    // Feeds the low byte first, taken by shifting, so the hash is the same whatever the machine's
    // byte order: 0x1234 goes in as 0x34, then 0x12.
    for (int b = 0; b < 2; ++b) {
      h ^= (v >> (8 * b)) & 0xFFu;
      // The product is meant to overflow; unsigned arithmetic wraps modulo 2^64.
      h *= 1099511628211ull;
    }
  };
  // The cast keeps the bit pattern of a negative sample: -1 becomes 0xFFFF and feeds 0xFF twice.
  for (std::int16_t s : clip.samples) mixIn(static_cast<std::uint16_t>(s));
  return h;
}

// The sample count is kept beside the hash so that a failure shows whether a clip changed its
// length or only its contents.
struct Fingerprint {
  const char* name;
  std::size_t samples;
  std::uint64_t hash;
};
// Rows are keyed by clip name, not by path. The 22 registered paths give 20 names, since two
// tracks are registered under two paths each, and the seven stage loops bring the total to 27.
const Fingerprint kFingerprints[] = {
    {"Bomb Explosion", 23152, 0xda969f1062acded2ull},
    {"Bomb Plant", 3528, 0xf5ce4340ff0449b4ull},
    {"Boss Bubble", 3087, 0xd1475acb288a67f8ull},
    {"Boss Fire", 16537, 0xf9d814803caa4525ull},
    {"Boss Hit", 2866, 0x28df28f104ad3dfcull},
    {"Boss Music", 529200, 0xf1fb16807c8e64b4ull},
    {"Boss Pop", 3748, 0xeb28e1c704d9d1b3ull},
    {"Boss Shield", 12127, 0x3bef0e86d4dfca34ull},
    {"Boss Spirit", 13892, 0x1296b5ea1430688bull},
    {"Boss Teleport", 14774, 0x8868ed8a6376b7cfull},
    {"Campaign Music", 604800, 0x7617271da21f48c9ull},
    {"Campaign Music 2", 641455, 0xff3e5b52c97264bbull},
    {"Campaign Music 3", 705600, 0xfa00e7a65d84c3b2ull},
    {"Campaign Music 4", 784000, 0x852ef07b19c07ae7ull},
    {"Campaign Music 5", 557053, 0x9467fc961667d298ull},
    {"Campaign Music 6", 661500, 0xb3824cba51c59e5full},
    {"Campaign Music 7", 622588, 0x9e281f2ef4f9dcf4ull},
    {"Campaign Music 8", 588000, 0x3b91b10dd28f6073ull},
    {"Coin", 9261, 0x918326b408c40c58ull},
    {"Get PowerUp", 11025, 0x8716ec104096dc3full},
    {"Hero Hit", 5733, 0xc6e7c749a2d974daull},
    {"Menu Move", 992, 0x673e1e0fa1624324ull},
    {"Menu Music", 635040, 0xe9b24bccb7c79b50ull},
    {"Menu Select", 5071, 0x833a7aaceff89fb1ull},
    {"Pass The Portal", 27563, 0x266ce093d1911ddeull},
    {"Player Death", 35720, 0x84b15d3246443ad0ull},
    {"Wheel Tick", 441, 0x4d8915e2800d7746ull},
};

TEST(SoundFingerprintTest, EveryClipIsMadeSampleForSampleAsBefore) {
  std::map<std::string, const AudioClip*> made;
  // Two paths whose clips have the same name fall into one map entry here.
  for (const auto& [path, clip] : soundBook()) made[std::string(clip->name)] = &clip->ready();
  std::vector<AudioClip> stages;
  for (const auto& score : sound::stageScores()) stages.push_back(sound::renderScore(score));
  // Addresses are taken only once the vector is full; taking them while it grows would leave
  // pointers into storage that a reallocation has freed.
  for (const auto& clip : stages) made[clip.name] = &clip;
  std::string table;
  for (const auto& [name, clip] : made)
    table += "    {\"" + name + "\", " + std::to_string(clip->samples.size()) + ", 0x" +
             [](std::uint64_t v) {
               // Sixteen hex digits and the terminator need 17 bytes, so 20 is enough.
               char buf[20];
               std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
               return std::string(buf);
             }(fingerprint(*clip)) +
             "ull},\n";
  // Equal counts rule out a clip without a row, while the loop below finds a row without a clip.
  // Each failure prints the whole table in source form, ready to replace the rows above.
  ASSERT_EQ(made.size(), std::size(kFingerprints)) << table;
  for (const auto& row : kFingerprints) {
    SCOPED_TRACE(row.name);
    auto it = made.find(row.name);
    // Has to stop the test here, because the next lines dereference the iterator.
    ASSERT_NE(it, made.end());
    EXPECT_EQ(it->second->samples.size(), row.samples) << table;
    EXPECT_EQ(fingerprint(*it->second), row.hash) << table;
  }
}

TEST(SoundScoreTest, ABadScoreIsReportedByName) {
  // Works on a copy, so the shared list of scores is left intact for other tests.
  sound::Score broken = sound::scores().front();
  broken.melody = "C5 D5";  // far too short for its bars
  try {
    sound::renderScore(broken);
    // Reached only when nothing was thrown. An exception of another type is not caught below and
    // fails the test through the framework.
    ADD_FAILURE() << "a short melody was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Campaign Music"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace game::content
