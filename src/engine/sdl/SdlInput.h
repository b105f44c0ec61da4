// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Feeds SDL's keyboard, mouse, touch and game-controller events into Input,
// mapping window pixels to logical screen units through the letterbox. Owns the
// opened game controllers.
#include <SDL2/SDL_events.h>

#include <cstdint>
#include <map>

#include "engine/render/Letterbox.h"

typedef struct _SDL_GameController SDL_GameController;

namespace engine {

/// The game's number for an SDL controller button, or -1 for buttons it does not use.
int padButtonFromSdl(int sdlButton);

class SdlInput {
 public:
  /// Starts SDL's game-controller subsystem (if it can) and opens the pads present.
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Applies one event; `windowW`/`windowH` are the renderer's output size in pixels.
  /// Returns true when the event was input.
  bool handle(const SDL_Event& event, const Letterbox& box, int windowW, int windowH);
  /// Window pixels per window coordinate (high-DPI screens report events in points).
  void setPixelRatio(float x, float y) {
    ratioX_ = x;
    ratioY_ = y;
  }

 private:
  int fingerNumber(std::int64_t fingerId);
  std::map<std::int32_t, SDL_GameController*> pads_;
  std::map<std::int64_t, int> fingers_;
  float ratioX_ = 1.0f, ratioY_ = 1.0f;
};

}  // namespace engine
