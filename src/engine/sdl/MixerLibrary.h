// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SDL2_mixer, loaded when a sound device is first wanted instead of with the program.
// The mixer library brings some forty codec libraries the game never uses (its sounds
// are made in memory), and loading them with the program cost every run, headless ones
// included, a fifth of its start and a few megabytes. The sound device opens beside the
// first frames, so the loading happens there, off the way to the first picture.
#include <SDL2/SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_QuerySpec) querySpec = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
  decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_Pause) pause = nullptr;
  decltype(&Mix_Resume) resume = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
  decltype(&Mix_Paused) paused = nullptr;
  decltype(&Mix_Volume) volume = nullptr;

  /// The library, loaded on the first call (from any thread); null, with `error` set to
  /// one line, when it or one of its functions cannot be found. It stays loaded.
  static const MixerLibrary* load(std::string* error);
};

}  // namespace engine
