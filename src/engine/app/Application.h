#pragma once
// The program around the game: reads the flags, opens the store, the trace, the
// window (or the headless backend) and the sound, registers the scenes, loads the
// first one and runs frames:
//
//   input (events, scripted input) -> UI events -> FrameLoop::runFrame
//   (whose render phase draws the scene, an advertisement card and the F3 overlay,
//   then presents) -> sound bookkeeping.
//
// The game plugs in through AppConfig: the scene builders it registers and the
// scene the program starts in.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"

namespace engine {
class RenderBackend;
class SceneRenderer;
class SdlPlatform;
class FrameStats;
class Scene;
}  // namespace engine

namespace engine::app {

struct AppConfig {
  /// The scene used when --scene is not given.
  std::string defaultScene;
  /// Registers every scene builder (SceneManager::registerBuilder); called once at
  /// start-up, before the first scene loads.
  std::function<void()> registerScenes;
  /// What --version prints after "detonaut ".
  std::string version = "unknown";
  /// The window's title.
  std::string windowTitle;
};

class Application {
 public:
  /// Headless runs advance game time by exactly this much per frame.
  static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

  explicit Application(AppConfig config);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// The whole program: parse, start, run, shut down. Returns the exit status
  /// (0, or 2 after one line on stderr naming what is wrong).
  static int main(int argc, char** argv, AppConfig config);

  /// Starts with parsed options: 0 when ready to run; otherwise the exit status, after
  /// printing one line.
  int start(const Options& options);
  /// Runs frames until the window closes, quit() is called or --frames are done.
  /// Returns the exit status.
  int run();
  /// One frame. False once the program should stop (see exitCode()).
  bool stepFrame();
  /// Closes the window, the sound and the trace; the store stays open. Safe to repeat.
  void shutdown();

  /// Asks the running program to end after the current frame.
  static void quit();
  /// Whether quit() was asked since start().
  static bool quitRequested();
  /// 0, or 2 when a frame failed (a scene that could not be built).
  int exitCode() const { return exitCode_; }
  long framesRun() const { return framesRun_; }
  bool overlayVisible() const { return overlay_; }
  void setOverlayVisible(bool visible) { overlay_ = visible; }
  SceneRenderer& renderer() { return *renderer_; }
  RenderBackend& backend() { return *backend_; }

 private:
  using Clock = std::chrono::steady_clock;
  void renderFrame(Scene& scene);
  void fail(const std::string& message);

  AppConfig config_;
  Options options_;
  InputScript script_;
  std::unique_ptr<SdlPlatform> platform_;      // windowed runs
  std::unique_ptr<RenderBackend> ownBackend_;  // headless runs
  RenderBackend* backend_ = nullptr;           // one of the two
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<FrameStats> stats_;
  bool overlay_ = false;
  bool started_ = false;
  long framesRun_ = 0;
  int exitCode_ = 0;
  Clock::time_point lastFrame_{};
};

/// Prints "detonaut: <message>" on stderr as exactly one line (control characters
/// in the message are replaced).
void reportError(const std::string& message);

}  // namespace engine::app
