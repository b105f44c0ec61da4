#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

#include "engine/ads/Advertising.h"
#include "engine/app/AdCardView.h"
#include "engine/app/AssetPaths.h"
#include "engine/audio/Audio.h"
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
#include "engine/store/Preferences.h"
#include "engine/ui/EventSystem.h"

namespace engine::app {
namespace {
bool gQuit = false;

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
  Application app(std::move(config));
  if (int status = app.start(parsed.options); status != 0) return status;
  int status = app.run();
  app.shutdown();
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
  if (std::string fonts = checkFonts(); !fonts.empty()) {
    fail(fonts);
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

  // The store: a damaged file is reported once and play goes on with a fresh one. A folder
  // the player named that is a file is a mistake in the command, not a reason to play
  // without saves.
  if (std::string bad = checkDataDir(options, [](const char* n) { return std::getenv(n); }); !bad.empty()) {
    fail(bad);
    return exitCode_;
  }
  std::string dataDir = resolveDataDir(
      options, [](const char* n) { return std::getenv(n); }, store::Preferences::defaultDataDir().string());
  store::OpenResult opened = store::Preferences::instance().open(dataDir);
  if (!opened.message.empty()) reportError(opened.message);

  if (options.seed) Random::seed(*options.seed);
  if (resolveAdsOffline(options, [](const char* n) { return std::getenv(n); })) {
    ads::AdsSettings offline = ads::Advertising::settings();
    offline.failLoading = true;
    ads::Advertising::setSettings(offline);
  }

  if (config_.registerScenes) config_.registerScenes();
  std::string first = options.scene.empty() ? config_.defaultScene : options.scene;
  if (!SceneManager::hasBuilder(first)) {
    fail("no scene named " + quotedText(first));
    return exitCode_;
  }

  if (options.headless) {
    ownBackend_ = std::make_unique<HeadlessBackend>(Screen::width(), Screen::height());
    backend_ = ownBackend_.get();
  } else {
    WindowOptions w;
    w.title = config_.windowTitle;
    w.fullscreen = options.fullscreen;
    w.fontPath = fontPath(false).string();
    w.boldFontPath = fontPath(true).string();
    std::string error;
    platform_ = SdlPlatform::start(w, &error);
    if (!platform_) {
      fail(error);
      return exitCode_;
    }
    backend_ = &platform_->backend();
  }
  renderer_ = std::make_unique<SceneRenderer>(*backend_);
  stats_ = std::make_unique<FrameStats>();
  std::unique_ptr<AudioBackend> sound;
  if (platform_) {
    std::string error;
    sound = SdlPlatform::openSound(&error);
    if (!sound) log::warning("sound is off: " + error);
  }
  Audio::setBackend(std::move(sound));  // no device: silence

  FrameLoop::setRenderer([this](Scene& scene) { renderFrame(scene); });
  SceneManager::setSceneLoadedListener([](Scene& scene) {
    Trace::event("scene_loaded", {{"name", scene.name()}, {"buildIndex", scene.buildIndex()}});
  });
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
  lastFrame_ = Clock::now();
  return 0;
}

bool Application::stepFrame() {
  if (!started_ || gQuit) return false;
  Input::beginFrame();
  if (platform_ && !platform_->pumpEvents(renderer_->integerScale)) return false;
  long frame = static_cast<long>(Time::frameCount()) + 1;
  script_.apply(frame);
  if (Input::getKeyDown(Key::F3)) overlay_ = !overlay_;

  // A card on screen covers the game: its input does not reach the game's UI.
  if (adCardTakesInput())
    Input::beginFrame();
  else
    EventSystem::processFrame(SceneManager::activeScene());

  const Clock::time_point now = Clock::now();
  float real = std::chrono::duration<float>(now - lastFrame_).count();
  lastFrame_ = now;
  stats_->addFrame(real);
  // A stall (a window drag, a breakpoint) must not become one huge step.
  float dt = options_.headless ? kHeadlessFrameTime : std::clamp(real, 0.0f, 0.1f);
  try {
    FrameLoop::runFrame(dt);
  } catch (const std::exception& e) {
    fail(e.what());
    return false;
  }
  Audio::update(dt);
  ++framesRun_;
  if (std::string traceError = Trace::writeError(); !traceError.empty()) {
    fail(traceError);
    return false;
  }
  if (options_.frames && framesRun_ >= *options_.frames) return false;

  if (platform_ && !platform_->hasVsync()) {
    // No display pacing: hold the frame to about 60 per second.
    const auto due = now + std::chrono::microseconds(16667);
    if (due - Clock::now() > std::chrono::milliseconds(1)) std::this_thread::sleep_until(due);
  }
  return !gQuit;
}

void Application::renderFrame(Scene& scene) {
  renderer_->render(scene);
  drawAdCard(*renderer_);
  if (overlay_) renderer_->drawOverlay(stats_->lines());
  backend_->present();
}

int Application::run() {
  if (!started_) return exitCode_;
  if (options_.frames && *options_.frames == 0) return exitCode_;
  while (stepFrame()) {
  }
  return exitCode_;
}

void Application::shutdown() {
  if (!started_ && !backend_ && !platform_) return;
  FrameLoop::setRenderer(nullptr);
  SceneManager::setSceneLoadedListener(nullptr);
  Input::setTextInputHook(nullptr);
  started_ = false;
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
