// The SDL backends on their own: the mixer's clip format, a missing sound device, the
// pad buttons' numbers.
#include <SDL2/SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlPlatform.h"

namespace {
using namespace engine;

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
  EXPECT_EQ(wav[46], 0xE8);  // 1000 = 0x03E8
  EXPECT_EQ(wav[47], 0x03);
}

TEST(SdlPlatform, WithoutASoundDeviceThereIsNoBackendAndAReason) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string error;
  EXPECT_EQ(SdlPlatform::openSound(&error), nullptr);
  EXPECT_FALSE(error.empty());
  if (old)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlInput, ControllerButtonsGetTheGamesNumbers) {
  EXPECT_EQ(padButtonFromSdl(SDL_CONTROLLER_BUTTON_A), 0);
  EXPECT_EQ(padButtonFromSdl(SDL_CONTROLLER_BUTTON_B), 1);
  EXPECT_EQ(padButtonFromSdl(SDL_CONTROLLER_BUTTON_BACK), 8);
  EXPECT_EQ(padButtonFromSdl(SDL_CONTROLLER_BUTTON_START), 9);
  EXPECT_EQ(padButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_UP), static_cast<int>(PadButton::DpadUp));
  EXPECT_EQ(padButtonFromSdl(SDL_CONTROLLER_BUTTON_GUIDE), -1);
}

}  // namespace
