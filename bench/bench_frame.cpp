// SPDX-License-Identifier: GPL-3.0-or-later
// One whole frame of the program, headless, on the engine demo scene: input,
// UI events, fixed steps with physics, updates, the render phase (headless, the UI
// layout only) and sound bookkeeping. bench_program runs the game's own scenes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/DemoScene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/store/Preferences.h"

namespace {

void BM_HeadlessDemoFrame(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("detonaut-bench-frame-" + std::to_string(::getpid()));
  engine::app::AppConfig config;
  config.defaultScene = engine::app::kDemoSceneName;
  config.registerScenes = engine::app::registerDemoScene;
  engine::app::Options options;
  options.headless = true;
  options.dataDir = dir.string();
  engine::app::Application app(config);
  if (app.start(options) != 0) {
    state.SkipWithError("the demo scene did not start");
    return;
  }
  // Keep the box moving so physics and drawing do real work every frame.
  engine::Input::injectKey(engine::Key::Right, true);
  long frame = 0;
  for (auto _ : state) {
    if (++frame % 240 == 0) {
      // Turn around now and then so the box is not resting against a wall.
      bool right = (frame / 240) % 2 == 0;
      engine::Input::injectKey(engine::Key::Right, right);
      engine::Input::injectKey(engine::Key::Left, !right);
    }
    app.stepFrame();
  }
  state.SetItemsProcessed(state.iterations());
  app.shutdown();
  engine::store::Preferences::instance().close();
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_HeadlessDemoFrame);

}  // namespace
