// SPDX-License-Identifier: GPL-3.0-or-later
// A whole campaign level played headless: "Stage 1-1" from its map, with its enemies,
// through the intro, four minutes of the clock and the six chasers it lets loose, at the
// program's headless frame time. Reports game seconds simulated per wall-clock second.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/Preferences.h"
#include "game/scenes/CampaignLevelScene.h"
#include "game/scenes/Content.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/StreamTestSupport.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// The intro (about 4.2 s), the 4:00 clock and a few seconds of the chasers.
constexpr int kFrames = 60 * (5 + 240 + 5);

void BM_StageOneFourMinutes(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "detonaut-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary directory");
    return;
  }
  engine::store::Preferences::instance().open(dir);
  game::content::registerContent();
  const auto map = std::filesystem::path(DETONAUT_SOURCE_DIR) / "assets" / "levels" / "Stage 1-1.tmj";

  double simulated = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    game::test::resetStreams();
    engine::SceneManager::reset();
    engine::FrameLoop::reset();
    engine::Random::seed(7);
    engine::SceneManager::registerBuilder(
        "Stage 1-1", [&map](engine::Scene& s) { game::content::buildCampaignLevel(s, map); });
    engine::SceneManager::loadSceneNow("Stage 1-1");
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) engine::FrameLoop::runFrame(kFrame);
    simulated += kFrames * static_cast<double>(kFrame);
  }
  state.counters["game_seconds_per_second"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  engine::SceneManager::reset();
  engine::store::Preferences::instance().close();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_StageOneFourMinutes)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
