// SPDX-License-Identifier: GPL-3.0-or-later
// The enemies' shared distance field on the largest campaign maze, 41 x 13: the rebuild
// that runs on every map change (a hero entering a cell, a bomb, a broken block), with
// one and with two heroes, and the look-up each chasing enemy then makes at a cell centre.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tilemap/Tilemap.h"
#include "game/enemies/WayFinder.h"
#include "game/grid/GameMap.h"
#include "game/grid/PrefabTile.h"

namespace {
using namespace engine;

constexpr int kWidth = 41;
constexpr int kHeight = 13;

/// Outer walls, pillars on every second cell and, when asked, blocks on about a third of the
/// free cells, in the frame of the level files (left edge x = -10, top edge y = 6); one hero
/// in the top left corner and, for two heroes, one in the bottom right corner. The cleared
/// maze is the worst case: the fill reaches every free cell.
struct LargestLevel {
  LargestLevel(int heroes, bool withBlocks) {
    SceneManager::reset();
    Resources::clear();
    Resources::createTemplate("Blocks/Brick").tag = "Destructible Block";
    SceneManager::registerBuilder("Stage 1-1", [](Scene&) {});
    SceneManager::loadSceneNow("Stage 1-1");
    Scene& scene = SceneManager::activeScene();
    GameObject& grid = scene.createObject("Grid");
    walls = &scene.createObject("Walls", &grid).addComponent<Tilemap>();
    auto wall = std::make_shared<Tile>("wall");
    auto block = std::make_shared<game::PrefabTile>();
    block->templatePath = "Blocks/Brick";
    Random::seed(1);
    for (int row = 0; row < kHeight; ++row)
      for (int column = 0; column < kWidth; ++column) {
        const Vec3i cell{-10 + column, 5 - row, 0};
        const bool rim = row == 0 || column == 0 || row == kHeight - 1 || column == kWidth - 1;
        const bool pillar = row % 2 == 0 && column % 2 == 0;
        if (rim || pillar)
          walls->setTile(cell, wall);
        else if (withBlocks && row + column > 4 && row + column < kWidth + kHeight - 6 &&
                 Random::range(0, 3) == 0)
          walls->setTile(cell, block);
      }
    game::GameMap::BuildMap(*walls);
    const Vec2 starts[] = {{-8.5f, 4.5f}, {-10.0f + kWidth - 1.5f, 5.0f - kHeight + 1.5f}};
    for (int i = 0; i < heroes; ++i) {
      GameObject& hero = scene.createObject("Hero");
      hero.tag = "Player";
      hero.transform().setPosition(starts[i]);
    }
    probe = &scene.createObject("Enemy");
    probe->transform().setPosition({-10.0f + kWidth / 2 + 0.5f, -0.5f});
    game::WayFinder::ResetSharedState();
  }
  ~LargestLevel() {
    game::WayFinder::ResetSharedState();
    SceneManager::reset();
    Resources::clear();
  }
  Tilemap* walls = nullptr;
  GameObject* probe = nullptr;
};

void BM_DistanceFieldRebuild(benchmark::State& state) {
  LargestLevel level(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    game::WayFinder::FillTheMapWithDistancesToThePlayer();
    benchmark::DoNotOptimize(game::WayFinder::shared().playersDistanceMap);
  }
  // How much of the maze the fill covers, so a broken level cannot pass for a fast one.
  int reached = 0;
  const auto& field = *game::WayFinder::shared().playersDistanceMap;
  for (int x = 0; x < field.lengthX(); ++x)
    for (int y = 0; y < field.lengthY(); ++y) reached += field(x, y) >= u'a' ? 1 : 0;
  state.counters["cells"] = reached;
}
BENCHMARK(BM_DistanceFieldRebuild)->ArgsProduct({{1, 2}, {0, 1}})->ArgNames({"heroes", "blocks"});

void BM_DirectionLookUp(benchmark::State& state) {
  LargestLevel level(2, false);
  game::WayFinder finder(*level.probe, 0u, level.walls);
  game::WayFinder::FillTheMapWithDistancesToThePlayer();
  for (auto _ : state) benchmark::DoNotOptimize(finder.GetDirectionToPlayer());
}
BENCHMARK(BM_DirectionLookUp);

}  // namespace
