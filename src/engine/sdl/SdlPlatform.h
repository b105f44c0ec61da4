#pragma once
// The desktop session on SDL2: the video and event subsystems, the window with its
// renderer, the game pads and the sound device. The program shell asks it for a
// backend to draw on and, once per frame, to turn the window's events into Input; no SDL
// type leaves this module.
#include <memory>
#include <string>

#include "engine/sdl/SdlRenderBackend.h"

namespace engine {

class AudioBackend;
class SdlInput;

class SdlPlatform {
 public:
  /// Starts SDL, opens the window (see WindowOptions) and the pads, and routes text input
  /// to SDL while an input field has focus. Null, with `error` set to one line, when there
  /// is no display or the window cannot be had.
  static std::unique_ptr<SdlPlatform> start(const WindowOptions& window, std::string* error);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  /// The sound device, or null with `error` set when there is none to open.
  static std::unique_ptr<AudioBackend> openSound(std::string* error);

  RenderBackend& backend();
  /// Whether presenting waits for the display (otherwise the caller paces frames).
  bool hasVsync() const;
  /// Feeds this frame's events to Input (pointer positions through the letterbox that
  /// `integerScale` gives); F11 and Alt+Enter toggle full screen, and keys held when the
  /// window loses focus are released. False once the window was closed.
  bool pumpEvents(bool integerScale);

 private:
  SdlPlatform() = default;
  std::unique_ptr<SdlRenderBackend> backend_;
  std::unique_ptr<SdlInput> input_;
};

}  // namespace engine
