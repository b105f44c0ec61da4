// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/MixerLibrary.h"

#include <SDL2/SDL.h>

#include <mutex>

namespace engine {

// Fills one static table with the mixer's functions, found by name in the shared library, and
// hands out its address, or null when anything was missing. The first call does the work inside
// call_once; calls from other threads wait for it, and later ones reuse its outcome. A failure is
// kept just like a success, so the library is not tried again.
const MixerLibrary* MixerLibrary::load(std::string* error) {
  static std::once_flag once;
  static MixerLibrary library;
  static std::string problem;
  static bool loaded = false;
  std::call_once(once, [] {
    void* object = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!object) {
      problem = std::string("no sound mixer library: ") + SDL_GetError();
      return;
    }
    bool complete = true;
    auto find = [&](auto& slot, const char* name) {
      slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(SDL_LoadFunction(object, name));
      // Only the first missing name becomes the message; the remaining lookups still run.
      if (!slot && complete) {
        complete = false;
        problem = std::string("the sound mixer library has no ") + name;
      }
    };
    find(library.openAudio, "Mix_OpenAudio");
    find(library.closeAudio, "Mix_CloseAudio");
    find(library.querySpec, "Mix_QuerySpec");
    find(library.allocateChannels, "Mix_AllocateChannels");
    find(library.quickLoadRaw, "Mix_QuickLoad_RAW");
    find(library.loadWavRw, "Mix_LoadWAV_RW");
    find(library.freeChunk, "Mix_FreeChunk");
    find(library.playChannelTimed, "Mix_PlayChannelTimed");
    find(library.haltChannel, "Mix_HaltChannel");
    find(library.pause, "Mix_Pause");
    find(library.resume, "Mix_Resume");
    find(library.playing, "Mix_Playing");
    find(library.paused, "Mix_Paused");
    find(library.volume, "Mix_Volume");
    loaded = complete;
  });
  // Outside call_once, so later callers get the stored message too.
  if (!loaded && error) *error = problem;
  return loaded ? &library : nullptr;
}

}  // namespace engine
