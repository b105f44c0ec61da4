#include "engine/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PictureFile.h"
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

std::string SdlPlatform::saveFrame(const std::string& path) {
  const auto [w, h] = backend_->outputSize();
  Image frame;
  frame.width = w;
  frame.height = h;
  frame.pixels = backend_->readPixels();
  return writePicture(path, frame);
}

bool SdlPlatform::hasVsync() const { return backend_->hasVsync(); }

bool SdlPlatform::fullscreen() const { return backend_->fullscreen(); }

bool SdlPlatform::poll(SDL_Event& e) {
  if (!kept_.empty()) {
    e = kept_.front();
    kept_.erase(kept_.begin());
  } else if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) {
    // Taken from the queue only: the callers pump once per frame, where every
    // SDL_PollEvent would ask the display again.
    return false;
  }
  // The window's picture may be gone (uncovered, resized, shown again, a lost device):
  // the next frame is drawn whole instead of only where it changed.
  const bool lost =
      e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET ||
      (e.type == SDL_WINDOWEVENT &&
       (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESTORED));
  if (lost) backend_->invalidate();
  return true;
}

bool SdlPlatform::closes(const SDL_Event& e) {
  // Closing the window ends the program at once: the window goes now, the frame loop
  // stops after this frame, and shutdown runs the scene's destroy calls (every record
  // is stored when written, so nothing waits to be saved).
  if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
    if (!closed_) Trace::event("window_closed");
    closed_ = true;
    SDL_HideWindow(backend_->window());
    return true;
  }
  if (e.type == SDL_KEYDOWN && !e.key.repeat &&
      (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
       (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
    backend_->setFullscreen(!backend_->fullscreen());
    return true;
  }
  return false;
}

bool SdlPlatform::pumpEvents(bool integerScale) {
  focusChanges_.clear();
  auto [ow, oh] = backend_->outputSize();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(backend_->window(), &ww, &wh);
  if (ww > 0 && wh > 0) input_->setPixelRatio(static_cast<float>(ow) / ww, static_cast<float>(oh) / wh);
  Letterbox box = Letterbox::fit(ow, oh, Screen::width(), Screen::height(), integerScale);
  SDL_PumpEvents();
  SDL_Event e;
  while (poll(e)) {
    if (closes(e)) continue;
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focusChanges_.push_back(true);
        FrameLoop::setFocus(true);
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focusChanges_.push_back(false);
        FrameLoop::setFocus(false);
        // Keys released while away would otherwise stay held.
        for (int k = 1; k < kKeyCount; ++k)
          if (Input::getKey(static_cast<Key>(k))) Input::injectKey(static_cast<Key>(k), false);
      }
      continue;
    }
    input_->handle(e, box, ow, oh);
  }
  return !closed_;
}

bool SdlPlatform::pumpViewerEvents(std::vector<Key>& pressed) {
  focusChanges_.clear();
  SDL_PumpEvents();
  SDL_Event e;
  while (poll(e)) {
    if (closes(e)) continue;
    // Key codes are SDL's scancodes.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) pressed.push_back(static_cast<Key>(e.key.keysym.scancode));
  }
  return !closed_;
}

bool SdlPlatform::awayUntil(const std::function<bool()>& finished) {
  SDL_HideWindow(backend_->window());
  while (!finished()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
        kept_.push_back(e);
        continue;
      }
      switch (e.type) {
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERUP:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_WINDOWEVENT:
          kept_.push_back(e);
          break;
        default:
          break;
      }
    }
    SDL_Delay(20);
  }
  bool closing = false;
  for (const SDL_Event& e : kept_)
    closing = closing || e.type == SDL_QUIT ||
              (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
  if (!closing) {
    SDL_ShowWindow(backend_->window());
    SDL_RaiseWindow(backend_->window());
  }
  return !closing;
}

}  // namespace engine
