// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/Application.h"

#include <spawn.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <thread>

#include "engine/ads/Advertising.h"
#include "engine/app/AdCardView.h"
#include "engine/app/AssetPaths.h"
#include "engine/app/WindowRecord.h"
#include "engine/audio/Audio.h"
#include "engine/audio/DeferredDeviceAudio.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/render/FrameStats.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SessionBus.h"
#include "engine/store/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiLayout.h"

namespace engine::app {
namespace {
bool gQuit = false;
Application* gRunning = nullptr;
// The signal that asked a headless run to end; the frame under way still finishes.
volatile sig_atomic_t gSignal = 0;

extern "C" void onStopSignal(int signal) { gSignal = signal; }

// Ctrl+C or a service manager's stop ends a headless run as a quit would, so its trace and
// store are complete. A window hears the same signals through SDL, as a closed window.
void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  // Any thread may take the signal: the calls it interrupts go on where they can.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

// Seconds the unseen part of a replay runs between two pictures of its progress.
constexpr double kUnseenSlice = 0.05;

std::string oneLine(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return out;
}

}  // namespace

void reportError(const std::string& message) {
  std::string line = "detonaut: " + oneLine(message) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

Application::Application(AppConfig config) : config_(std::move(config)) {}

Application::~Application() { shutdown(); }

void Application::quit() { gQuit = true; }

bool Application::quitRequested() { return gQuit; }

void Application::fail(const std::string& message) {
  reportError(message);
  exitCode_ = 2;
}

int Application::main(int argc, char** argv, AppConfig config) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + std::max(argc, 1));
  ParseResult parsed = parseCommandLine(args, config.version);
  if (parsed.action == ParseResult::Action::Fail) {
    reportError(parsed.text);
    return 2;
  }
  if (parsed.action == ParseResult::Action::ShowText) {
    std::fputs(parsed.text.c_str(), stdout);
    return 0;
  }
  std::string badLevel;
  const auto level = resolveLogLevel(
      parsed.options, [](const char* n) { return std::getenv(n); }, &badLevel);
  if (!level) {
    reportError(badLevel);
    return 2;
  }
  log::setMinimumLevel(*level);
  if (parsed.options.headless) catchStopSignals();
  Application app(std::move(config));
  if (int status = app.start(parsed.options); status != 0) return status;
  int status = app.run();
  app.shutdown();
  if (gSignal != 0) {
    // The trace is closed; the store has every write committed and closes with it.
    store::Preferences::instance().close();
    return 128 + gSignal;
  }
  // A recording that could not be finished is known only once it closes.
  if (status == 0) status = app.exitCode();
  // The last trace lines only reach the file when it closes.
  if (std::string traceError = Trace::writeError(); status == 0 && !traceError.empty()) {
    reportError(traceError);
    status = 2;
  }
  return status;
}

int Application::start(const Options& options) {
  options_ = options;
  gQuit = false;
  if (options.headless && config_.withoutWindow) config_.withoutWindow();
  // Before the font look-up's threads: setting the environment races with reading it.
  if (!options.headless) keepSessionBusFromStarting();
  // The system's fonts are looked up beside the art and the store; a window needs them as
  // it opens, a run without one only checks them once the scenes are registered.
  lookUpFontsAhead();
  if (config_.prepare) config_.prepare();
  if (std::string assets = checkAssets(); !assets.empty()) {
    fail(assets);
    return exitCode_;
  }
  if (!options.traceFile.empty()) {
    std::string error;
    if (!Trace::open(options.traceFile, &error)) {
      fail(error.empty() ? "cannot write trace file " + options.traceFile : error);
      return exitCode_;
    }
  }
  if (!options.inputFile.empty()) {
    std::string error;
    if (!script_.load(options.inputFile, &error)) {
      fail(error);
      return exitCode_;
    }
  }
  if (!options.replayFile.empty()) {
    replay_ = std::make_unique<Recording>();
    std::string error;
    if (!replay_->load(options.replayFile, &error)) {
      fail(error);
      return exitCode_;
    }
    if (options.lastGame) {
      shown_ = lastGame(replay_->scenes(), config_.defaultScene, replay_->lastFrame());
      if (!shown_) {
        fail("recording " + quotedText(options.replayFile) + " holds no game (play never left " +
             quotedText(config_.defaultScene) + ")");
        return exitCode_;
      }
      // The frame that went back to the menu ends with the menu loaded: the game's last
      // picture is the frame before it.
      for (const SceneMark& m : replay_->scenes())
        if (m.frame == shown_->to && m.name == config_.defaultScene && shown_->to > shown_->from + 1)
          --shown_->to;
    }
  }

  std::string dataDir;
  RecordingStart begin;
  if (replay_) {
    // A replay plays on a copy in memory of the records the game started from: the
    // player's saves are never opened, so nothing the replay does can reach them.
    auto& prefs = store::Preferences::instance();
    prefs.close();
    prefs.deleteAll();
    for (const auto& [key, value] : replay_->start().store) prefs.setString(key, value);
    begin = replay_->start();
  } else {
    // The store: a damaged file is reported once and play goes on with a fresh one. A folder
    // the player named that is a file is a mistake in the command, not a reason to play
    // without saves.
    if (std::string bad = checkDataDir(options, [](const char* n) { return std::getenv(n); }); !bad.empty()) {
      fail(bad);
      return exitCode_;
    }
    dataDir = resolveDataDir(
        options, [](const char* n) { return std::getenv(n); }, store::Preferences::defaultDataDir().string());
    store::OpenResult opened = store::Preferences::instance().open(dataDir);
    if (!opened.message.empty()) log::warning(opened.message);
    // A run without a seed gets one of its own, so that its recording can repeat it.
    begin.seed = options.seed ? *options.seed : std::random_device{}();
    begin.adsOffline = resolveAdsOffline(options, [](const char* n) { return std::getenv(n); });
    begin.scene = options.scene.empty() ? config_.defaultScene : options.scene;
    // Taken before any scene code runs: exactly what the game starts from.
    begin.store = store::Preferences::instance().entries();
  }

  if (config_.checkAssets)
    if (std::string missing = config_.checkAssets(begin.scene); !missing.empty()) {
      fail(missing);
      return exitCode_;
    }

  Random::seed(begin.seed);
  if (begin.adsOffline) {
    ads::AdsSettings offline = ads::Advertising::settings();
    offline.failLoading = true;
    ads::Advertising::setSettings(offline);
  }

  if (config_.configure)
    if (std::string problem = config_.configure(options); !problem.empty()) {
      fail(problem);
      return exitCode_;
    }

  // The window opens first, so it shows while the scenes are registered (the art is drawn).
  if (options.headless) {
    ownBackend_ = std::make_unique<HeadlessBackend>(Screen::width(), Screen::height());
    backend_ = ownBackend_.get();
  } else {
    if (std::string fonts = checkFonts(); !fonts.empty()) {
      fail(fonts);
      return exitCode_;
    }
    WindowOptions w;
    w.title = replay_ ? config_.windowTitle + " (replay)" : config_.windowTitle;
    w.fullscreen = options.fullscreen;
    w.fontPath = fontPath(false).string();
    w.boldFontPath = fontPath(true).string();
    if (config_.windowIcon) w.icon = config_.windowIcon();
    std::string error;
    platform_ = SdlPlatform::start(w, &error, WindowRecord::read());
    if (!platform_) {
      fail(error);
      return exitCode_;
    }
    backend_ = &platform_->backend();
  }
  if (config_.registerScenes) config_.registerScenes();
  const std::string first = begin.scene;
  if (!SceneManager::hasBuilder(first)) {
    fail("no scene named " + quotedText(first));
    return exitCode_;
  }
  if (options.headless)
    if (std::string fonts = checkFonts(); !fonts.empty()) {
      fail(fonts);
      return exitCode_;
    }

  if (!replay_ && !options.recordFile.empty()) {
    recordAsked_ = true;
    std::string error;
    if (!recorder_.open(options.recordFile, &error)) {
      fail(error);
      return exitCode_;
    }
  }

  renderer_ = std::make_unique<SceneRenderer>(*backend_);
  stats_ = std::make_unique<FrameStats>();
  std::unique_ptr<AudioBackend> sound;
  if (platform_) {
    // The device opens beside the first frames: a machine without sound can take a tenth
    // of a second to say so, and the menu should not wait for that.
    sound = std::make_unique<DeferredDeviceAudio>(
        [](std::string* error) { return SdlPlatform::openSound(error); },
        [](const std::string& error) { log::warning("sound is off: " + error); });
  }
  Audio::setBackend(std::move(sound));  // no device: silence
  mutedBefore_ = Audio::muted();

  if (!replay_ && !recordAsked_ && platform_) {
    // A window's run keeps itself for the menu's "watch the last game"; the run before
    // it stays beside it until a game of this run can be watched instead. Only a window
    // that opened turns the last run into the one before.
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = resolveSessionFolder(
        options, [](const char* n) { return std::getenv(n); }, dataDir);
    fs::create_directories(folder, ec);
    const fs::path file = folder / kSessionFile;
    previousSession_ = folder / kPreviousSessionFile;
    if (fs::exists(file, ec)) fs::rename(file, previousSession_, ec);
    std::string error;
    if (!recorder_.open(file.string(), &error)) log::warning(error + ": this run cannot be watched again");
  }
  if (recorder_.isOpen()) recorder_.writeStart(begin);

  FrameLoop::setRenderer([this](Scene& scene) { renderFrame(scene); });
  SceneManager::setSceneLoadedListener([this](Scene& scene) { sceneLoaded(scene); });
  gRunning = this;
  try {
    SceneManager::loadSceneNow(first);
  } catch (const std::exception& e) {
    fail(e.what());
    return exitCode_;
  }
  // The scene load is the first line of a trace: a file that takes no lines fails here.
  if (std::string traceError = Trace::writeError(); !traceError.empty()) {
    fail(traceError);
    return exitCode_;
  }
  started_ = true;
  return 0;
}

void Application::sceneLoaded(Scene& scene) {
  const long frame = static_cast<long>(Time::frameCount());
  sceneName_ = scene.name();
  sceneLoadFrame_ = frame;
  Trace::event("scene_loaded", {{"name", scene.name()}, {"buildIndex", scene.buildIndex()}});
  recorder_.sceneLoaded(frame, scene.name());
  if (!replay_ || diverged_) return;
  // The recording says which scene loaded when: a replay that loads another, or at another
  // frame, no longer shows the recorded game.
  const auto& marks = replay_->scenes();
  if (nextScene_ < marks.size() && marks[nextScene_].frame == frame &&
      marks[nextScene_].name == scene.name()) {
    ++nextScene_;
    return;
  }
  diverged_ = true;
  std::string recorded = nextScene_ < marks.size() ? quotedText(marks[nextScene_].name) + " at frame " +
                                                         std::to_string(marks[nextScene_].frame)
                                                   : "nothing more";
  reportError("the replay left the recorded game: it loaded " + quotedText(scene.name()) + " at frame " +
              std::to_string(frame) + " where the recording loaded " + recorded);
}

bool Application::paced() const { return static_cast<bool>(config_.wallClock) || !options_.headless; }

double Application::now() const {
  if (config_.wallClock) return config_.wallClock();
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void Application::wait(double seconds) {
  if (config_.sleep) {
    config_.sleep(seconds);
    return;
  }
  // Sleeping, never spinning: a little late only makes the next pass run one frame more.
  std::this_thread::sleep_for(std::chrono::duration<double>(std::clamp(seconds, 0.0005, 0.1)));
}

std::string Application::watchLastGame() {
  if (!gRunning || !gRunning->started_) return "Replays are not available here";
  return gRunning->answerWatch();
}

bool Application::stepFrame() {
  if (!started_ || (gQuit && !replay_) || closeRequested_ || gSignal != 0) return false;
  if (replayOver()) return false;
  Input::beginFrame();
  if (platform_) {
    if (replay_ ? !pumpViewer() : !platform_->pumpEvents(renderer_->integerScale)) {
      if (!replay_) recorder_.windowClosed(static_cast<long>(Time::frameCount()));
      closeRequested_ = true;
      return false;
    }
  }
  const long frame = static_cast<long>(Time::frameCount()) + 1;
  if (replay_) {
    for (bool gained : replay_->focusChanges(frame)) FrameLoop::setFocus(gained);
    replay_->apply(frame);
  } else {
    script_.apply(frame);
    script_.applyInScene(sceneName_, frame - sceneLoadFrame_);
    if (Input::getKeyDown(Key::F3)) overlay_ = !overlay_;
    recorder_.recordFrame(frame, platform_ ? platform_->focusChanges() : std::vector<bool>{});
  }
  if (config_.everyFrame) config_.everyFrame();

  // A card on screen covers the game: its input does not reach the game's UI.
  if (adCardTakesInput())
    Input::beginFrame();
  else
    EventSystem::processFrame(SceneManager::activeScene());

  try {
    FrameLoop::runFrame(Time::kFrameTime);
  } catch (const std::exception& e) {
    fail(e.what());
    return false;
  }
  Audio::update(Time::kFrameTime);
  ++framesRun_;
#ifdef __GLIBC__
  // Start-up's scratch memory (the art's separate pictures, the levels' files, the threads
  // that drew) is free but still held: once the first picture is up it goes back.
  if (framesRun_ == 1 && platform_) malloc_trim(0);
#endif
  // The recorded player closed the window here: the replay's trace says so too.
  if (replay_ && replay_->closedAfter() == frame && !shown_) Trace::event("window_closed");
  if (std::string traceError = Trace::writeError(); !traceError.empty()) {
    fail(traceError);
    return false;
  }
  if (const std::string& recordError = recorder_.writeError(); !recordError.empty()) {
    if (recordAsked_) {
      fail(recordError);
      return false;
    }
    // The run's own recording is a convenience: play goes on without it.
    log::warning(recordError + ": this run cannot be watched again");
    recorder_.finish(frame);
    recorder_ = RecordingWriter{};
  }
  if (options_.frames && framesRun_ >= *options_.frames) return false;
  return (replay_ || !gQuit) && !closeRequested_;
}

int Application::runPaced() {
  double last = now();
  double lastPass = last;
  // A replay's game may ask to quit where the recorded one did: that is where the replay
  // ends, and its window stays until the viewer leaves.
  while ((replay_ || !gQuit) && !closeRequested_) {
    if (watchPath_) {
      const std::string path = *watchPath_;
      watchPath_.reset();
      watchChildReplay(path);
      pacer_.reset();
      last = lastPass = now();
      continue;
    }
    if (replay_ && platform_ && !pumpViewer()) break;
    if (replay_) {
      if (replayOver() && !platform_) break;
      Audio::setMuted(mutedBefore_ || unseen());
      if (unseen()) {
        // Frames before the game run unseen as fast as they go, with a picture of the
        // progress now and then.
        const double until = now() + kUnseenSlice;
        drawThis_ = false;
        while (unseen() && now() < until) {
          if (!stepFrame()) {
            drawThis_ = true;
            return exitCode_;
          }
        }
        drawThis_ = true;
        renderFrame(SceneManager::activeScene());
        pacer_.reset();
        last = lastPass = now();
        continue;
      }
      if ((viewerPaused_ && !viewerStep_) || replayOver()) {
        // The picture holds, with the viewer's line over it.
        renderFrame(SceneManager::activeScene());
        wait(1.0 / 30.0);
        pacer_.reset();
        last = lastPass = now();
        continue;
      }
    }
    const double t = now();
    int due = pacer_.advance(t - last);
    last = t;
    if (viewerStep_) {
      viewerStep_ = false;
      due = 1;
    }
    if (due == 0) {
      wait(pacer_.untilNextFrame());
      continue;
    }
    stats_->addFrame(static_cast<float>(t - lastPass));
    lastPass = t;
    for (int i = 0; i < due; ++i) {
      drawThis_ = i + 1 == due;
      if (replayOver()) break;
      if (!stepFrame()) {
        drawThis_ = true;
        return exitCode_;
      }
    }
    drawThis_ = true;
  }
  return exitCode_;
}

void Application::renderFrame(Scene& scene) {
  // Frames that are not shown (headless, a batch's frames before its last, or a window
  // that is hidden or minimised) draw nothing, but settle the UI layout drawing would have
  // settled: play reads it, and a window must play the same game as a headless run. A
  // window shown again is drawn whole (its platform says its picture was lost).
  if (!drawThis_ || (platform_ && !platform_->showing())) {
    settleUiLayout(scene);
    return;
  }
  if (backend_->headless()) {
    backend_->beginFrame();
    settleUiLayout(scene);
    backend_->present();
    return;
  }
  std::vector<std::string> lines = viewerLines();
  if (overlay_)
    for (auto& l : stats_->lines()) lines.push_back(l);
  const bool over = !lines.empty() || ads::Advertising::showing();
  // A frame whose picture would be the one on screen is not drawn: an idle menu costs a
  // look at its drawables, not a frame (the look settles the UI layout as drawing does).
  if (!renderer_->renderChanged(scene)) return;
  drawAdCard(*renderer_);
  if (!lines.empty()) renderer_->drawOverlay(lines);
  // Drawn over the scene's picture: the next frame is drawn again.
  if (over) renderer_->forgetPicture();
  backend_->present();
}

int Application::run() {
  if (!started_) return exitCode_;
  if (options_.frames && *options_.frames == 0) return exitCode_;
  const bool saving = !options_.screenshotFile.empty() && platform_;
  if (saving && options_.frames) {
    runToSavedFrame();
  } else if (paced()) {
    runPaced();
  } else {
    // Without a window frames run as fast as they go, except while another device plays
    // along (Time::keepsRealTime): its clocks are real, so frames keep to 60 a second.
    auto due = Clock::now();
    while (stepFrame()) {
      const auto t = Clock::now();
      if (!Time::keepsRealTime() || t - due > std::chrono::milliseconds(250)) {
        due = t;  // not held, or far behind: no burst to catch up
        continue;
      }
      due += std::chrono::microseconds(16667);
      if (due > t) std::this_thread::sleep_until(due);
    }
  }
  if (replay_ && !diverged_) {
    // A scene the recording loaded within the frames run that the replay never loaded.
    const auto& marks = replay_->scenes();
    if (nextScene_ < marks.size() && marks[nextScene_].frame <= static_cast<long>(Time::frameCount())) {
      diverged_ = true;
      reportError("the replay left the recorded game: the recording loaded " +
                  quotedText(marks[nextScene_].name) + " at frame " +
                  std::to_string(marks[nextScene_].frame) + " and the replay did not");
    }
  }
  if (diverged_ && exitCode_ == 0) exitCode_ = 2;
  if (saving && exitCode_ == 0)
    if (std::string error = platform_->saveFrame(options_.screenshotFile); !error.empty()) fail(error);
  return exitCode_;
}

void Application::runToSavedFrame() {
  // Only the frame to save is shown: the ones before it run as fast as they go and draw
  // nothing, as headless frames do, so the picture is the same game state at any speed.
  do {
    drawThis_ = framesRun_ + 1 >= *options_.frames;
  } while (stepFrame());
  drawThis_ = true;
}

void Application::shutdown() {
  if (!started_ && !backend_ && !platform_ && !recorder_.isOpen()) return;
  recorder_.finish(static_cast<long>(Time::frameCount()));
  if (recordAsked_ && !recorder_.writeError().empty() && exitCode_ == 0) fail(recorder_.writeError());
  FrameLoop::setRenderer(nullptr);
  SceneManager::setSceneLoadedListener(nullptr);
  Input::setTextInputHook(nullptr);
  started_ = false;
  if (gRunning == this) gRunning = nullptr;
  // The window opens where the player left it next time. A replay's store is a copy that
  // is never kept, and its window is the viewer's, not the player's.
  if (platform_ && !replay_) WindowRecord::write(platform_->place());
  // The scene goes while sound and drawing still exist: its destroy calls may use them.
  SceneManager::reset();
  renderer_.reset();
  Audio::shutdown();
  backend_ = nullptr;
  ownBackend_.reset();
  platform_.reset();
  Trace::close();
}

}  // namespace engine::app
