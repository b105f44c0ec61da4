// SPDX-License-Identifier: GPL-3.0-or-later
// The sound device that opens beside the first frames: what was started before it
// opened carries over, ids stay good, and a device that never opens leaves silence.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/DeferredDeviceAudio.h"
#include "support/SteadyClip.h"

namespace {
using namespace engine;

std::shared_ptr<const AudioClip> clipOf(float seconds) { return test_support::steadyClip(seconds); }

/// A device that keeps time as the silent one does and remembers what it was asked.
struct FakeDevice : NullAudio {
  struct Played {
    const AudioClip* clip;
    float volume;
    bool loop;
  };
  std::vector<Played>* played;
  float* gain;
  int* open;
  FakeDevice(std::vector<Played>* p, float* g, int* o) : played(p), gain(g), open(o) { ++*open; }
  ~FakeDevice() override { --*open; }
  bool hasDevice() const override { return true; }
  VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override {
    played->push_back({clip.get(), volume, loop});
    return NullAudio::play(std::move(clip), volume, loop);
  }
  void setGain(float g) override { *gain = g; }
};

/// The device opens when the test says so.
struct Opening {
  std::promise<bool> go;
  std::vector<FakeDevice::Played> played;
  float gain = -1.0f;
  int devicesOpen = 0;
  std::vector<std::string> failures;

  std::unique_ptr<DeferredDeviceAudio> start() {
    auto ready = std::make_shared<std::shared_future<bool>>(go.get_future().share());
    return std::make_unique<DeferredDeviceAudio>(
        [this, ready](std::string* error) -> std::unique_ptr<AudioBackend> {
          if (!ready->get()) {
            *error = "no audio device: none here";
            return nullptr;
          }
          return std::make_unique<FakeDevice>(&played, &gain, &devicesOpen);
        },
        [this](const std::string& e) { failures.push_back(e); });
  }
};

TEST(DeferredDeviceAudio, LoopsStartedBeforeTheDeviceOpensGoOnThereAndOneShotsAreLetGo) {
  Opening opening;
  auto audio = opening.start();
  auto music = clipOf(2.0f), pausedMusic = clipOf(2.0f), click = clipOf(0.5f), ended = clipOf(2.0f);
  audio->setGain(0.25f);
  VoiceId tune = audio->play(music, 0.8f, true);
  VoiceId held = audio->play(pausedMusic, 0.5f, true);
  VoiceId shot = audio->play(click, 1.0f, false);
  VoiceId stopped = audio->play(ended, 1.0f, true);
  audio->pause(held);
  audio->stop(stopped);
  audio->update(0.1f);
  EXPECT_FALSE(audio->hasDevice());
  EXPECT_TRUE(audio->isPlaying(tune));
  EXPECT_TRUE(audio->isPlaying(shot));

  opening.go.set_value(true);
  audio->waitUntilSettled();
  EXPECT_TRUE(audio->hasDevice());
  EXPECT_FLOAT_EQ(opening.gain, 0.25f);
  ASSERT_EQ(opening.played.size(), 2u);
  bool sawTune = false, sawHeld = false;
  for (const auto& p : opening.played) {
    EXPECT_TRUE(p.loop);
    sawTune = sawTune || (p.clip == music.get() && p.volume == 0.8f);
    sawHeld = sawHeld || (p.clip == pausedMusic.get() && p.volume == 0.5f);
  }
  EXPECT_TRUE(sawTune && sawHeld);
  // The same ids answer for the voices now on the device.
  EXPECT_TRUE(audio->isPlaying(tune));
  EXPECT_TRUE(audio->isPaused(held));
  EXPECT_FALSE(audio->isPlaying(shot));
  EXPECT_FALSE(audio->isPlaying(stopped));
  audio->resume(held);
  EXPECT_TRUE(audio->isPlaying(held));

  // From now on everything plays on the device, and ids of old voices stay dead.
  VoiceId later = audio->play(click, 0.3f, false);
  EXPECT_TRUE(audio->isPlaying(later));
  EXPECT_NE(later, shot);
  audio->update(1.0f);
  EXPECT_FALSE(audio->isPlaying(later));
  EXPECT_TRUE(audio->isPlaying(tune));
  audio->stopAll();
  EXPECT_FALSE(audio->isPlaying(tune));
  EXPECT_EQ(audio->activeVoices(), 0);
  EXPECT_TRUE(opening.failures.empty());
}

TEST(DeferredDeviceAudio, ADeviceThatDoesNotOpenLeavesSilenceAndSaysWhyOnce) {
  Opening opening;
  auto audio = opening.start();
  VoiceId tune = audio->play(clipOf(1.0f), 1.0f, true);
  opening.go.set_value(false);
  audio->waitUntilSettled();
  audio->update(0.1f);
  audio->update(0.1f);
  EXPECT_FALSE(audio->hasDevice());
  EXPECT_TRUE(audio->isPlaying(tune));  // silence keeps time as before
  ASSERT_EQ(opening.failures.size(), 1u);
  EXPECT_EQ(opening.failures[0], "no audio device: none here");
}

TEST(DeferredDeviceAudio, ClosingWhileTheDeviceStillOpensWaitsForIt) {
  Opening opening;
  auto audio = opening.start();
  std::thread later([&] { opening.go.set_value(true); });
  audio.reset();  // must not return before the opening thread is done with `opening`
  later.join();
  EXPECT_EQ(opening.devicesOpen, 0);  // the device that opened too late is closed again
}

}  // namespace
