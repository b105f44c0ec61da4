// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/input/KeyboardLayout.h"
#include "engine/render/Image.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Screen.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SdlInput.h"

namespace engine {

namespace {
const char* setVariable(const char* name) {
  const char* value = SDL_getenv(name);
  return value && *value ? value : nullptr;
}

// The displays the environment names, for messages: "DISPLAY=:0, WAYLAND_DISPLAY=wayland-0".
std::string namedDisplays() {
  std::string named;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = setVariable(name))
      named += (named.empty() ? "" : ", ") + std::string(name) + "=" + value;
  return named;
}

// Without a display SDL falls back to drivers that draw into memory, where the game would
// run on unseen, and on the way its Wayland library prints complaints of its own. So SDL
// tries only the display the environment names; a user who names SDL's driver gets it.
std::string chooseVideoDriver() {
  if (setVariable("SDL_VIDEODRIVER")) return {};
  const bool x11 = setVariable("DISPLAY") != nullptr;
  const bool wayland = setVariable("WAYLAND_DISPLAY") != nullptr;
  if (!x11 && !wayland) return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  if (x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
  return {};
}

bool drawsIntoMemory() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
         !setVariable("SDL_VIDEODRIVER");
}

DesktopRect rectOf(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

std::vector<DesktopRect> screens() {
  std::vector<DesktopRect> out;
  for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(d, &r) == 0) out.push_back(rectOf(r));
  }
  return out;
}

/// The usable area (less panels and docks) of the screen holding the point, else the
/// first screen's.
DesktopRect usableAt(std::optional<std::pair<int, int>> point) {
  int display = 0;
  for (int d = 0; point && d < SDL_GetNumVideoDisplays(); ++d) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(d, &r) == 0 && point->first >= r.x && point->first < r.x + r.w &&
        point->second >= r.y && point->second < r.y + r.h)
      display = d;
  }
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(display, &r) != 0 && SDL_GetDisplayBounds(display, &r) != 0)
    return {0, 0, 1280, 720};
  return rectOf(r);
}

/// `window` sized and placed as `remembered` says, or as a first window.
void placeWindow(WindowOptions& window, const std::optional<WindowPlace>& remembered) {
  if (!remembered) {
    const DesktopRect size = WindowFit::firstSize(usableAt(std::nullopt));
    window.width = size.w;
    window.height = size.h;
    return;
  }
  std::optional<std::pair<int, int>> at;
  if (remembered->hasPosition) at = std::pair{remembered->x, remembered->y};
  const DesktopRect size = WindowFit::keptSize(remembered->width, remembered->height, usableAt(at));
  window.width = size.w;
  window.height = size.h;
  if (at && WindowFit::onAScreen({at->first, at->second, size.w, size.h}, screens())) window.position = at;
  window.fullscreen = window.fullscreen || remembered->fullscreen;
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::start(WindowOptions window, std::string* error,
                                                const std::optional<WindowPlace>& remembered) {
  const auto noWindow = [error](const std::string& why) {
    if (error) *error = "cannot open a window: " + why + " (try --headless)";
    return nullptr;
  };
  if (std::string missing = chooseVideoDriver(); !missing.empty()) return noWindow(missing);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    const std::string named = namedDisplays();
    return noWindow(named.empty() ? std::string(SDL_GetError())
                                  : "the display cannot be opened (" + named + "): " + SDL_GetError());
  }
  if (drawsIntoMemory()) {
    SDL_Quit();
    return noWindow("the display cannot be opened (" + namedDisplays() + ")");
  }
  placeWindow(window, remembered);
  std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
  platform->backend_ = SdlRenderBackend::create(window, error);
  if (!platform->backend_) return nullptr;  // the destructor quits SDL again
  // Opened full screen, the window's own place is the one it leaves full screen for.
  platform->windowed_ = {window.position ? window.position->first : 0,
                         window.position ? window.position->second : 0,
                         window.width,
                         window.height,
                         window.position.has_value(),
                         false};
  platform->notePlace();
  platform->input_ = std::make_unique<SdlInput>();
  // Typed text flows only while an input field has focus.
  SDL_StopTextInput();
  Input::setTextInputHook([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
  // Key codes are SDL's scancodes; the layout's key codes name them.
  KeyboardLayout::install({[](Key key) {
                             const SDL_Keycode code = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(key));
                             return code == SDLK_UNKNOWN ? std::string() : std::string(SDL_GetKeyName(code));
                           },
                           [](char letter) -> std::optional<Key> {
                             const SDL_Scancode position =
                                 SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(letter));
                             if (position == SDL_SCANCODE_UNKNOWN) return std::nullopt;
                             return static_cast<Key>(position);
                           }});
  return platform;
}

SdlPlatform::~SdlPlatform() {
  Input::setTextInputHook(nullptr);
  KeyboardLayout::reset();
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

bool SdlPlatform::showing() const {
  return (SDL_GetWindowFlags(backend_->window()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void SdlPlatform::notePlace() {
  SDL_Window* w = backend_->window();
  const Uint32 flags = SDL_GetWindowFlags(w);
  // Full screen, minimised or maximised is no place to open a window at next time.
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_HIDDEN))
    return;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(w, &x, &y);
  SDL_GetWindowSize(w, &width, &height);
  if (width <= 0 || height <= 0) return;
  windowed_ = {x, y, width, height, true, false};
}

WindowPlace SdlPlatform::place() const {
  WindowPlace p = windowed_;
  p.fullscreen = backend_->fullscreen();
  return p;
}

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
      if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        notePlace();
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
