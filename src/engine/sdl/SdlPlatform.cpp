#include "engine/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Screen.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SdlInput.h"

namespace engine {

std::unique_ptr<SdlPlatform> SdlPlatform::start(const WindowOptions& window, std::string* error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError() + " (try --headless)";
    return nullptr;
  }
  std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
  platform->backend_ = SdlRenderBackend::create(window, error);
  if (!platform->backend_) return nullptr;  // the destructor quits SDL again
  platform->input_ = std::make_unique<SdlInput>();
  // Typed text flows only while an input field has focus.
  SDL_StopTextInput();
  Input::setTextInputHook([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
  return platform;
}

SdlPlatform::~SdlPlatform() {
  Input::setTextInputHook(nullptr);
  input_.reset();
  backend_.reset();
  SDL_Quit();
}

std::unique_ptr<AudioBackend> SdlPlatform::openSound(std::string* error) { return MixerAudio::open(error); }

RenderBackend& SdlPlatform::backend() { return *backend_; }

bool SdlPlatform::hasVsync() const { return backend_->hasVsync(); }

bool SdlPlatform::pumpEvents(bool integerScale) {
  auto [ow, oh] = backend_->outputSize();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(backend_->window(), &ww, &wh);
  if (ww > 0 && wh > 0) input_->setPixelRatio(static_cast<float>(ow) / ww, static_cast<float>(oh) / wh);
  Letterbox box = Letterbox::fit(ow, oh, Screen::width(), Screen::height(), integerScale);
  SDL_Event e;
  bool keepGoing = true;
  while (SDL_PollEvent(&e)) {
    // Closing the window ends the program at once: the window goes now, the frame loop
    // stops after this frame, and shutdown runs the scene's destroy calls (every record
    // is stored when written, so nothing waits to be saved).
    if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      if (keepGoing) Trace::event("window_closed");
      keepGoing = false;
      SDL_HideWindow(backend_->window());
      continue;
    }
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) FrameLoop::setFocus(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        FrameLoop::setFocus(false);
        // Keys released while away would otherwise stay held.
        for (int k = 1; k < kKeyCount; ++k)
          if (Input::getKey(static_cast<Key>(k))) Input::injectKey(static_cast<Key>(k), false);
      }
      continue;
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat &&
        (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
         (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
      backend_->setFullscreen(!backend_->fullscreen());
      continue;
    }
    input_->handle(e, box, ow, oh);
  }
  return keepGoing;
}

}  // namespace engine
