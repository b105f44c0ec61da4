// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop session on SDL2: the video and event subsystems, the window with its
// renderer, the game pads and the sound device. The program shell asks it for a
// backend to draw on and, once per frame, to turn the window's events into Input; no SDL
// type leaves this module.
#include <SDL2/SDL_events.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/WindowFit.h"

namespace engine {

class AudioBackend;
class SdlInput;

class SdlPlatform {
 public:
  /// Starts SDL, opens the window (see WindowOptions) and the pads, and routes text input
  /// to SDL while an input field has focus. Null, with `error` set to one line, when there
  /// is no display or the window cannot be had.
  ///
  /// The window opens where `remembered` says (its size kept within the screen, its
  /// position only while it is still on a screen, full screen when it was), or, the first
  /// time, at the size WindowFit::firstSize gives for the first screen, centred on it.
  static std::unique_ptr<SdlPlatform> start(WindowOptions window, std::string* error,
                                            const std::optional<WindowPlace>& remembered = {});
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  /// The sound device, or null with `error` set when there is none to open.
  static std::unique_ptr<AudioBackend> openSound(std::string* error);

  RenderBackend& backend();
  /// Saves the window's last frame to `path` (see writePicture). Empty when it worked,
  /// else one line saying what went wrong.
  std::string saveFrame(const std::string& path);
  /// Whether presenting waits for the display (otherwise the caller paces frames).
  bool hasVsync() const;
  /// Feeds this frame's events to Input (pointer positions through the letterbox that
  /// `integerScale` gives); F11 and Alt+Enter toggle full screen, and keys held when the
  /// window loses focus are released. False once the window was closed.
  bool pumpEvents(bool integerScale);
  /// The window's focus changes the last pumpEvents passed on, in order (true: gained).
  const std::vector<bool>& focusChanges() const { return focusChanges_; }
  /// For watching a replay: the game hears nothing of this frame's events (neither input
  /// nor focus); the keys pressed come back in `pressed`. F11 and Alt+Enter still toggle
  /// full screen. False once the window was closed.
  bool pumpViewerEvents(std::vector<Key>& pressed);
  /// Hides the window until `finished` says so (another window is on screen meanwhile).
  /// Of the events that arrive meanwhile the releases and the pads' state are kept for
  /// the next pumpEvents, so nothing stays held. False when the window was closed.
  bool awayUntil(const std::function<bool()>& finished);
  bool fullscreen() const;
  /// Whether any of the window can be seen: false while it is hidden or minimised.
  bool showing() const;
  /// Where the window is now, to open there next time: its last place while not full
  /// screen, and whether it is full screen.
  WindowPlace place() const;

 private:
  /// Notes the window's place while it is not full screen.
  void notePlace();
  SdlPlatform() = default;
  bool poll(SDL_Event& e);
  bool closes(const SDL_Event& e);
  std::unique_ptr<SdlRenderBackend> backend_;
  std::unique_ptr<SdlInput> input_;
  std::vector<bool> focusChanges_;
  std::vector<SDL_Event> kept_;
  bool closed_ = false;
  WindowPlace windowed_;
};

}  // namespace engine
