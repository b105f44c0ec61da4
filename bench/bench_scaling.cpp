// SPDX-License-Identifier: GPL-3.0-or-later
// How each cost grows with what there is of it. Every benchmark is run over a range of
// sizes and fitted (Google Benchmark's complexity report, the "_BigO" and "_RMS" lines):
// each should come out linear (sorting the sprites adds a log factor).
//
//  - UI depth: one rectangle at the bottom of a chain of D nested rectangles, queried
//    after the top one changed (the whole chain is laid out again) and unchanged.
//  - UI width: the layout pass of a frame over a canvas of N rectangles.
//  - Sprites: drawing a frame of N sprites through the headless backend.
//  - Bodies: physics frames with N moving bodies.
//  - Enemies and bombs: frames of "Stage 1-1" with N enemies, or N bombs counting down
//    and exploding, spread over its free cells.
//  - Map size: frames of the square test maps of tools/make-test-map.py, 32 x 32 to
//    256 x 256, with 1,200 enemies and 12,000 blocks on the largest and as many per cell on
//    the others: the cost per enemy ("per_enemy") should stay flat.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TileCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Preferences.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPlacement.h"
#include "game/grid/PrefabTile.h"
#include "game/player/Bomb.h"
#include "game/scenes/CampaignLevelScene.h"
#include "game/scenes/Content.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/StreamTestSupport.h"

namespace {
using namespace engine;
constexpr float kFrame = 1.0f / 60.0f;

Scene& freshScene() {
  SceneManager::reset();
  FrameLoop::reset();
  SceneManager::registerBuilder("Bench", [](Scene&) {});
  SceneManager::loadSceneNow("Bench");
  return SceneManager::activeScene();
}

// ---- UI ---------------------------------------------------------------------------------

void BM_UiDepth(benchmark::State& state, bool changeTop) {
  Scene& scene = freshScene();
  GameObject* parent = &Canvas::create(scene, "Canvas").gameObject();
  std::vector<UiPlacement*> chain;
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = scene.createObject("Level " + std::to_string(i), parent);
    auto& rt = o.addComponent<UiPlacement>();
    rt.stretchToParent();
    rt.sizeDelta = {-2, -2};
    chain.push_back(&rt);
    parent = &o;
  }
  float grow = 0.0f;
  for (auto _ : state) {
    if (changeTop) chain.front()->sizeDelta = {-2 - (grow = 1.0f - grow), -2};
    benchmark::DoNotOptimize(chain.back()->worldRect());
  }
  state.SetComplexityN(state.range(0));
  SceneManager::reset();
}
BENCHMARK_CAPTURE(BM_UiDepth, top_changed, true)->RangeMultiplier(2)->Range(2, 256)->Complexity();
BENCHMARK_CAPTURE(BM_UiDepth, unchanged, false)->RangeMultiplier(2)->Range(2, 256)->Complexity();

void BM_UiLayoutPass(benchmark::State& state) {
  Scene& scene = freshScene();
  auto& canvas = Canvas::create(scene, "Canvas").gameObject();
  // Panels of eight buttons with a label each.
  for (int i = 0; i < state.range(0) / 16; ++i) {
    auto& panel = scene.createObject("Panel", &canvas);
    panel.addComponent<UiPlacement>().sizeDelta = {300, 400};
    for (int b = 0; b < 8; ++b) {
      auto& button = scene.createObject("Button", &panel);
      auto& rt = button.addComponent<UiPlacement>();
      rt.setAnchor({0.5f, 1.0f});
      rt.sizeDelta = {200, 40};
      rt.setAnchoredPosition({0, -50.0f * b});
      scene.createObject("Label", &button).addComponent<UiPlacement>().stretchToParent();
    }
  }
  for (auto _ : state) settleUiLayout(scene);
  state.SetComplexityN(state.range(0));
  SceneManager::reset();
}
BENCHMARK(BM_UiLayoutPass)->RangeMultiplier(4)->Range(64, 16384)->Complexity();

// ---- drawing and physics ----------------------------------------------------------------

void BM_Sprites(benchmark::State& state) {
  Scene& scene = freshScene();
  scene.createObject("Camera").addComponent<Camera>().orthographicSize = 7.2f;
  auto image = std::make_shared<Image>(16, 16, 0xFFFFFFFFu);
  auto sprite = Sprite::fromImage(image, 16.0f, "box");
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = scene.createObject("Sprite");
    o.transform().setPosition({static_cast<float>(i % 25) - 12.0f, static_cast<float>((i / 25) % 14) - 7.0f});
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = i % 3;
  }
  HeadlessBackend backend;
  SceneRenderer renderer(backend);
  for (auto _ : state) renderer.render(scene);
  state.SetComplexityN(state.range(0));
  SceneManager::reset();
}
BENCHMARK(BM_Sprites)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

void BM_Bodies(benchmark::State& state) {
  Scene& scene = freshScene();
  // A walled field wide enough that the bodies, one per cell, never crowd together.
  const int n = static_cast<int>(state.range(0));
  const int width = 2 * 64 + 2, height = 2 * (n / 64 + 1) + 2;
  std::vector<Vec3i> walls;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1) walls.push_back({x, y, 0});
  scene.createObject("Walls").addComponent<TileCollider>().setCells(walls);
  std::vector<Body*> bodies;
  for (int i = 0; i < n; ++i) {
    auto& o = scene.createObject("Mover");
    o.transform().setPosition({2.0f * (i % 64) + 1.5f, 2.0f * (i / 64) + 1.5f});
    auto& rb = o.addComponent<Body>();
    o.addComponent<BoxCollider>(Vec2{0.8f, 0.8f});
    rb.setVelocity({(i % 2) ? 2.0f : -2.0f, 0.0f});
    bodies.push_back(&rb);
  }
  long frame = 0;
  for (auto _ : state) {
    // Back and forth inside their own two cells.
    if (++frame % 30 == 0)
      for (auto* b : bodies) b->setVelocity(-b->velocity());
    FrameLoop::runFrame(kFrame);
  }
  state.SetComplexityN(state.range(0));
  SceneManager::reset();
}
BENCHMARK(BM_Bodies)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

// ---- the game's own objects -------------------------------------------------------------

/// "Stage 1-1" loaded afresh and in play, with the free cells away from the hero, so what
/// a benchmark adds neither crowds one cell nor ends the level by killing the hero.
class Level {
 public:
  Level() {
    std::string dir = (std::filesystem::temp_directory_path() / "detonaut-bench-XXXXXX").string();
    if (mkdtemp(dir.data())) dir_ = dir;
    store::Preferences::instance().open(dir_);
    static bool registered = false;
    if (!registered) game::content::registerContent();
    registered = true;
  }
  ~Level() {
    SceneManager::reset();
    store::Preferences::instance().close();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  /// Loads the level (by default "Stage 1-1") and plays its intro.
  bool load(const std::filesystem::path& mapPath = {}) {
    game::test::resetStreams();
    SceneManager::reset();
    FrameLoop::reset();
    Random::seed(7);
    const auto map = mapPath.empty()
                         ? std::filesystem::path(DETONAUT_SOURCE_DIR) / "assets" / "levels" / "Stage 1-1.tmj"
                         : mapPath;
    SceneManager::registerBuilder("Stage 1-1",
                                  [map](Scene& s) { game::content::buildCampaignLevel(s, map); });
    SceneManager::loadSceneNow("Stage 1-1");
    for (int i = 0; i < 60 * 5; ++i) FrameLoop::runFrame(kFrame);
    Scene& scene = SceneManager::activeScene();
    free_.clear();
    GameObject* wallsObject = scene.find("Walls");
    walls_ = wallsObject ? wallsObject->getComponent<Tilemap>() : nullptr;
    GameObject* hero = scene.findWithTag("Player");
    if (!walls_ || !hero) return false;
    // Cells with a block or an enemy in them, by the cell their centre lies in.
    std::set<std::pair<int, int>> taken;
    for (const char* tag : {"Destructible Block", "Enemy"})
      for (auto* o : scene.findGameObjectsWithTag(tag)) {
        Vec3i cell = walls_->worldToCell(o->transform().position());
        taken.insert({cell.x, cell.y});
      }
    const Vec2 heroAt = hero->transform().position();
    CellBounds b = walls_->cellBounds();
    for (int y = b.yMin(); y < b.yMax(); ++y)
      for (int x = b.xMin(); x < b.xMax(); ++x) {
        Vec3i cell{x, y, 0};
        if (walls_->hasTile(cell) || taken.count({x, y})) continue;
        Vec2 centre = walls_->getCellCenterWorld(cell);
        if (Vec2::distance(centre, heroAt) >= 4.5f) free_.push_back(centre);
      }
    return !free_.empty();
  }
  Scene& scene() { return SceneManager::activeScene(); }
  Tilemap* walls() const { return walls_; }
  /// The i-th of n places spread over the free cells (several share a cell past their number).
  Vec2 place(int i, int n) const {
    return free_[static_cast<std::size_t>(i) * free_.size() / static_cast<std::size_t>(std::max(n, 1))];
  }

 private:
  std::string dir_;
  std::vector<Vec2> free_;
  Tilemap* walls_ = nullptr;
};

/// Frames of the level with what `add` puts in it; each round starts from a fresh level.
template <class Add>
void levelFrames(benchmark::State& state, int frames, Add&& add) {
  Level level;
  for (auto _ : state) {
    state.PauseTiming();
    if (!level.load() || !add(level, static_cast<int>(state.range(0)))) {
      state.SkipWithError("the level or a template is missing");
      return;
    }
    state.ResumeTiming();
    for (int frame = 0; frame < frames; ++frame) FrameLoop::runFrame(kFrame);
  }
  state.SetComplexityN(state.range(0));
}

void BM_Enemies(benchmark::State& state) {
  // Two seconds of walking the grid.
  levelFrames(state, 120, [](Level& level, int n) {
    const GameObject* bear = Resources::load("Enemy/Bear");
    if (!bear) return false;
    for (int i = 0; i < n; ++i) {
      GameObject& enemy = level.scene().instantiate(*bear, level.place(i, n));
      for (auto* walker : enemy.getComponentsInChildren<game::TileEnemy>()) walker->setWalls(level.walls());
    }
    return true;
  });
}
BENCHMARK(BM_Enemies)
    ->RangeMultiplier(2)
    ->Range(4, 64)
    ->Complexity()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_Bombs(benchmark::State& state) {
  // The countdown and the blasts: three seconds.
  levelFrames(state, 180, [](Level& level, int n) {
    const GameObject* bomb = Resources::load("Bomb");
    if (!bomb) return false;
    for (int i = 0; i < n; ++i) {
      GameObject& planted = level.scene().instantiate(*bomb, level.place(i, n));
      if (auto* b = planted.getComponent<game::Bomb>()) b->walls = level.walls();
    }
    return true;
  });
}
BENCHMARK(BM_Bombs)
    ->RangeMultiplier(2)
    ->Range(2, 32)
    ->Complexity()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_MapSize(benchmark::State& state) {
  const auto map =
      std::filesystem::path(DETONAUT_TEST_MAP_DIR) / ("map-" + std::to_string(state.range(0)) + ".tmj");
  constexpr int kFrames = 120;  // two seconds of play after the intro
  Level level;
  std::size_t enemies = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!level.load(map)) {
      state.SkipWithError(("no test map " + map.string() + " (the build writes it)").c_str());
      return;
    }
    enemies = level.scene().findGameObjectsWithTag("Enemy").size();
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) FrameLoop::runFrame(kFrame);
  }
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["enemies"] = static_cast<double>(enemies);
  state.counters["per_frame"] =
      benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["per_enemy"] =
      benchmark::Counter(frames * static_cast<double>(std::max<std::size_t>(enemies, 1)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetComplexityN(static_cast<std::int64_t>(enemies));
}
BENCHMARK(BM_MapSize)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Complexity()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
