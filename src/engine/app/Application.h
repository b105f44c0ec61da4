// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program around the game: reads the flags, opens the store, the trace, the
// window (or the headless backend) and the sound, registers the scenes, loads the
// first one and runs frames. Every frame is Time::kFrameTime of play:
//
//   input (events, scripted or recorded input) -> recording -> UI events ->
//   FrameLoop::runFrame (whose render phase draws the scene, an advertisement card
//   and the overlays, then presents) -> sound bookkeeping.
//
// Headless, frames run one after the other as fast as they can. A window runs
// the frames the wall clock owes (FramePacer) and draws only the last of them,
// so a game plays the same in a window as without one, and a recording made in
// either replays in either.
//
// A window's run records itself (to resolveSessionFolder()/last-session.rec, or to
// --record FILE) so the menu can show the last game again: the replay runs in a
// second process of this program while this one waits with its window hidden. The
// viewer and that second run are ApplicationReplay.cpp's part.
//
// The game plugs in through AppConfig: the scene builders it registers and the
// scene the program starts in.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"
#include "engine/app/Recording.h"
#include "engine/core/FrameLoopPacing.h"
#include "engine/core/Time.h"
#include "engine/input/Key.h"
#include "engine/render/Image.h"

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
  /// Work the game may start on threads of its own once the program is sure to run
  /// (the options are good), before the store and the window open: called first thing in
  /// start(), never for --help or --version.
  std::function<void()> prepare;
  /// Registers every scene builder (SceneManager::registerBuilder); called once at
  /// start-up, before the first scene loads.
  std::function<void()> registerScenes;
  /// Called first thing in a run without a window (before `prepare`): what only a window
  /// shows, the pictures' pixels, need not be kept.
  std::function<void()> withoutWindow;
  /// Takes the parsed options the game reads itself (two-device play's port and
  /// address); called once at start-up, before the scenes are registered. Returns one
  /// line naming a bad value (the program then exits with status 2), or empty.
  std::function<std::string(const Options&)> configure;
  /// Called once per frame once the frame's input is in (keys, a script, a recording),
  /// before the scene runs: keys that work on every screen.
  std::function<void()> everyFrame;
  /// Names, in one line, what the first scene (its name given) needs from the assets and
  /// does not find there, or empty. Called once at start-up once the assets folder is
  /// found, before the window opens; a line ends the run with status 2.
  std::function<std::string(const std::string& firstScene)> checkAssets;
  /// The window's icon (none when unset or empty).
  std::function<Image()> windowIcon;
  /// What --version prints after "detonaut ".
  std::string version = "unknown";
  /// The window's title.
  std::string windowTitle;
  /// A wall clock in seconds and a way to wait for it. When set, frames are paced by
  /// them as in a window, with or without one (tests give a window's irregular frame
  /// times this way); unset, a window uses the steady clock.
  std::function<double()> wallClock;
  std::function<void(double seconds)> sleep;
};

class Application {
 public:
  /// Every frame advances game time by exactly this much, in a window as headless.
  static constexpr float kHeadlessFrameTime = Time::kFrameTime;
  /// Where a window's run records itself: this folder (resolveSessionFolder() names the
  /// whole path) and the files in it.
  static constexpr const char* kSessionFolder = "replays";
  static constexpr const char* kSessionFile = "last-session.rec";
  static constexpr const char* kPreviousSessionFile = "previous-session.rec";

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
  /// Asks the running program to show the last game again once this frame is over.
  /// Empty when it will; otherwise a short notice for the player ("No game to watch
  /// yet"). A replay gives the answer the recorded game got.
  static std::string watchLastGame();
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
  bool pumpViewer();
  void renderFrame(Scene& scene);
  void fail(const std::string& message);
  bool paced() const;
  double now() const;
  void wait(double seconds);
  int runPaced();
  void runToSavedFrame();
  void sceneLoaded(Scene& scene);
  std::string answerWatch();
  void watchChildReplay(const std::string& path);
  void viewerKey(Key key);
  std::vector<std::string> viewerLines() const;
  bool replayOver() const;
  bool unseen() const;

  AppConfig config_;
  Options options_;
  InputScript script_;
  std::unique_ptr<SdlPlatform> platform_;      // windowed runs
  std::unique_ptr<RenderBackend> ownBackend_;  // headless runs
  RenderBackend* backend_ = nullptr;           // one of the two
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<FrameStats> stats_;
  FramePacer pacer_;
  bool closeRequested_ = false;
  /// Whether this frame's render phase draws (only the last frame of a window's batch does).
  bool drawThis_ = true;

  RecordingWriter recorder_;
  /// --record was asked for: a failure to write it stops the run.
  bool recordAsked_ = false;
  std::filesystem::path previousSession_;
  std::unique_ptr<Recording> replay_;
  /// With --last-game: the frames of the game shown; earlier ones run unseen.
  std::optional<GameSpan> shown_;
  std::size_t nextScene_ = 0;
  bool diverged_ = false;
  bool viewerPaused_ = false;
  bool viewerStep_ = false;
  int viewerSpeed_ = 1;
  bool mutedBefore_ = false;
  std::optional<std::string> watchPath_;
  long answeredFrame_ = -1;
  std::size_t answered_ = 0;

  bool overlay_ = false;
  bool started_ = false;
  long framesRun_ = 0;
  /// The active scene and the frame it was loaded in, for the script's scene sections.
  std::string sceneName_;
  long sceneLoadFrame_ = 0;
  int exitCode_ = 0;
};

/// Prints "detonaut: <message>" on stderr as exactly one line (control characters
/// in the message are replaced).
void reportError(const std::string& message);

}  // namespace engine::app
