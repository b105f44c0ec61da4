// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL backends on their own: the mixer's clip format, its voices of clips still being
// made, a missing sound device, the pad buttons' numbers.
#include <SDL2/SDL.h>
#include <SDL2/SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "engine/app/AssetPaths.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlPlatform.h"

namespace {
using namespace engine;

// A wave here is a 44-byte header followed by two bytes per sample, so three samples give 50
// bytes. The checks read header fields at their fixed offsets, low byte first.
TEST(MixerAudio, ClipsBecomeMonoSixteenBitWaves) {
  AudioClip c;
  c.sampleRate = 22050;
  c.samples = {0, 1000, -1000};
  auto wav = MixerAudio::wavBytes(c);
  ASSERT_EQ(wav.size(), 44u + 6u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
  EXPECT_EQ(wav[22], 1);     // one channel
  EXPECT_EQ(wav[24], 0x22);  // 22050 = 0x5622, little-endian
  EXPECT_EQ(wav[25], 0x56);
  EXPECT_EQ(wav[34], 16);    // bits per sample
  // Sample 0 fills bytes 44 and 45, so the sample of 1000 starts at 46.
  EXPECT_EQ(wav[46], 0xE8);  // 1000 = 0x03E8
  EXPECT_EQ(wav[47], 0x03);
}

// At 1000 Hz the sample count is the length times 1000, with any fraction cut off: 0.5 seconds
// gives 500 samples.
std::shared_ptr<const AudioClip> clipOf(float seconds) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = 1000;
  c->samples.assign(static_cast<std::size_t>(seconds * 1000), 100);
  return c;
}

/// SDL's dummy sound device for the test's length.
struct DummyDriver {
  std::string saved;
  // Tells a variable that was unset from one set to an empty string, so the destructor can put
  // back either state.
  bool had = false;
  DummyDriver() {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
      // Copied because the setenv below may invalidate the pointer getenv returned.
      saved = old;
      had = true;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  ~DummyDriver() { had ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER"); }
};

TEST(MixerAudio, AVoiceOfAClipStillBeingMadeHoldsItsChannelAndStartsOnceMade) {
  // Declared before the mixer, so the variable is set when the device opens and is restored only
  // after the mixer is destroyed.
  DummyDriver driver;
  std::string error;
  auto mixer = MixerAudio::open(&error);
  if (!mixer) GTEST_SKIP() << "no dummy sound device: " << error;
  // SDL_mixer marks a pause with the tick count, which is 0 in SDL's first millisecond.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The recipe is held back until the test lets it finish.
  std::promise<void> letItFinish;
  // A shared future can be copied into the recipe; capturing a plain one would make the lambda
  // move-only.
  auto release = letItFinish.get_future().share();
  auto clip = AudioClip::later("music", [release] {
    release.wait();
    return *clipOf(2.0f);
  });
  VoiceId v = mixer->play(clip, 1.0f, true);
  ASSERT_TRUE(v.valid());
  EXPECT_TRUE(mixer->isPlaying(v));
  mixer->pause(v);
  EXPECT_TRUE(mixer->isPaused(v));
  // The recipe is still blocked here, so this update has no samples to start and must not drop the
  // voice.
  mixer->update(0.016f);
  EXPECT_EQ(mixer->activeVoices(), 1) << "still waiting, still held";
  // Released before ready() is called, since the recipe cannot finish until the promise is set.
  letItFinish.set_value();
  clip->ready();
  mixer->update(0.016f);
  EXPECT_TRUE(mixer->isPaused(v)) << "it starts as it was left: paused";
  mixer->resume(v);
  EXPECT_TRUE(mixer->isPlaying(v));
  mixer->stop(v);
  EXPECT_EQ(mixer->activeVoices(), 0);
}

TEST(MixerAudio, ClipsOfTheDevicesFormatPlayFromTheirOwnSamplesAndAreLetGoAfter) {
  DummyDriver driver;
  std::string error;
  auto mixer = MixerAudio::open(&error);
  if (!mixer) GTEST_SKIP() << "no dummy sound device: " << error;
  auto own = std::make_shared<AudioClip>();
  own->sampleRate = MixerAudio::kRate;
  own->samples.assign(MixerAudio::kRate / 10, 100);
  auto made = AudioClip::later("made later", [] {
    AudioClip c;
    c.sampleRate = MixerAudio::kRate;
    c.samples.assign(MixerAudio::kRate / 10, -100);
    return c;
  });
  made->ready();
  std::shared_ptr<const AudioClip> other = clipOf(0.5f);  // 1000 Hz: the mixer converts it
  // The list holds its own copies of the pointers, but only until the loop ends, so they do not
  // keep the clip alive in the expiry checks below.
  for (const auto& clip : {std::shared_ptr<const AudioClip>(own), made, other})
    ASSERT_TRUE(mixer->play(clip, 1.0f, true).valid()) << clip->name;
  EXPECT_TRUE(mixer->playsInPlace(own));
  EXPECT_TRUE(mixer->playsInPlace(made)) << "a stand-in plays from the clip it stands for";
  EXPECT_FALSE(mixer->playsInPlace(other));

  // The mixer keeps a clip only while it plays or someone else keeps it.
  std::weak_ptr<const AudioClip> gone = own;
  // Drops the test's last owning pointer; from here the weak pointer shows whether the mixer still
  // holds the clip.
  own.reset();
  mixer->update(0.016f);
  EXPECT_FALSE(gone.expired()) << "still playing";
  mixer->stopAll();
  mixer->update(0.016f);
  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(mixer->playsInPlace(made)) << "held elsewhere, so its chunk is kept for the next play";
}

TEST(SdlPlatform, WithoutASoundDeviceThereIsNoBackendAndAReason) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Saved before setenv; afterwards the old pointer is only tested for null, never read.
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string error;
  // EXPECT rather than ASSERT, so a failure still reaches the lines that restore the variable.
  EXPECT_EQ(SdlPlatform::openSound(&error), nullptr);
  EXPECT_FALSE(error.empty());
  if (old)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlPlatform, AHiddenWindowIsNotShowingAndIsDrawnAgainWhenShown) {
  // The program draws nothing for a window nobody can see. (Minimising, the other way,
  // needs a window manager, which the offscreen driver has not.) The driver is named the
  // way a user names it, so the platform takes it.
  const char* old = std::getenv("SDL_VIDEODRIVER");
  const std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto restore = [&] {
    if (old)
      setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
      unsetenv("SDL_VIDEODRIVER");
  };
  WindowOptions w;
  w.width = 64;
  w.height = 48;
  w.vsync = false;
  w.fontPath = app::fontPath(false).string();
  w.boldFontPath = app::fontPath(true).string();
  std::string error;
  auto platform = SdlPlatform::start(w, &error);
  if (!platform) {
    restore();
    GTEST_SKIP() << "no offscreen window: " << error;
  }
  auto& backend = static_cast<SdlRenderBackend&>(platform->backend());
  SDL_Window* window = backend.window();
  EXPECT_TRUE(platform->showing());
  backend.beginFrame();
  backend.present();
  platform->pumpEvents(false);
  backend.beginFrame();
  backend.present();
  EXPECT_TRUE(backend.keepsPicture()) << "a frame shown stays on screen";
  SDL_HideWindow(window);
  EXPECT_FALSE(platform->showing()) << "hidden";
  SDL_ShowWindow(window);
  EXPECT_TRUE(platform->showing()) << "shown again";
  // Its picture may be gone: the next frame is drawn, even with nothing changed in it.
  platform->pumpEvents(false);
  EXPECT_FALSE(backend.keepsPicture()) << "after being shown again";
  platform.reset();
  restore();
}

// SDL numbers A and B 0 and 1 as well, but BACK is 4 and START is 6 there, so 8 and 9 show a real
// translation. A button without a number of its own, such as GUIDE, gives -1.
TEST(SdlInput, ControllerButtonsGetTheGamesNumbers) {
  EXPECT_EQ(padButtonFromSdl(SDL_CONTROLLER_BUTTON_A), 0);
  EXPECT_EQ(padButtonFromSdl(SDL_CONTROLLER_BUTTON_B), 1);
  EXPECT_EQ(padButtonFromSdl(SDL_CONTROLLER_BUTTON_BACK), 8);
  EXPECT_EQ(padButtonFromSdl(SDL_CONTROLLER_BUTTON_START), 9);
  EXPECT_EQ(padButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_UP), static_cast<int>(PadButton::DpadUp));
  EXPECT_EQ(padButtonFromSdl(SDL_CONTROLLER_BUTTON_GUIDE), -1);
}

}  // namespace
