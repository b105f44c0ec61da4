// SPDX-License-Identifier: GPL-3.0-or-later
// The level grid on a classic 31 x 13 level: building it from the walls tile map
// (once per level) and the copy with the heroes marked (on every map change, for
// the enemies' distance field).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tilemap/Tilemap.h"
#include "game/grid/GameMap.h"
#include "game/grid/PrefabTile.h"

namespace {
using namespace engine;

constexpr int kWidth = 31;
constexpr int kHeight = 13;

/// Outer walls, pillars on every second cell, blocks on about a third of the free
/// cells, a few enemies, two heroes; the frame of the level files (left edge x = -10,
/// top edge y = 6).
struct ClassicLevel {
  ClassicLevel() {
    SceneManager::reset();
    Resources::clear();
    Resources::createTemplate("Blocks/Brick").tag = "Destructible Block";
    Resources::createTemplate("Enemy/Slime").tag = "Enemy";
    SceneManager::registerBuilder("Stage 1-1", [](Scene&) {});
    SceneManager::loadSceneNow("Stage 1-1");
    Scene& scene = SceneManager::activeScene();
    GameObject& grid = scene.createObject("Grid");
    walls = &scene.createObject("Walls", &grid).addComponent<Tilemap>();

    auto wall = std::make_shared<Tile>("wall");
    wall->colliderType = TileColliderType::Grid;
    auto block = std::make_shared<game::PrefabTile>();
    block->templatePath = "Blocks/Brick";
    auto enemy = std::make_shared<game::PrefabTile>();
    enemy->templatePath = "Enemy/Slime";
    Random::seed(1);
    for (int row = 0; row < kHeight; ++row)
      for (int column = 0; column < kWidth; ++column) {
        Vec3i cell{-10 + column, 5 - row, 0};
        bool rim = row == 0 || column == 0 || row == kHeight - 1 || column == kWidth - 1;
        bool pillar = row % 2 == 0 && column % 2 == 0;
        if (rim || pillar)
          walls->setTile(cell, wall);
        else if (row + column > 4 && Random::range(0, 3) == 0)
          walls->setTile(cell, block);
        else if (Random::range(0, 20) == 0)
          walls->setTile(cell, enemy);
      }
    for (Vec2 at : {Vec2{-8.5f, 4.5f}, Vec2{18.5f, -5.5f}}) {
      GameObject& hero = scene.createObject("Hero");
      hero.tag = "Player";
      hero.transform().setPosition(at);
    }
    // Enough other objects for the tag search to walk past, as in a level in play.
    for (int i = 0; i < 60; ++i) scene.createObject("Block", &grid).tag = "Destructible Block";
  }
  ~ClassicLevel() {
    SceneManager::reset();
    Resources::clear();
  }
  Tilemap* walls = nullptr;
};

void BM_BuildMap(benchmark::State& state) {
  ClassicLevel level;
  for (auto _ : state) {
    game::GameMap::BuildMap(*level.walls);
    benchmark::DoNotOptimize(game::GameMap::active().map);
  }
}
BENCHMARK(BM_BuildMap);

void BM_GetMapWithPlayers(benchmark::State& state) {
  ClassicLevel level;
  game::GameMap::BuildMap(*level.walls);
  for (auto _ : state) {
    auto copy = game::GameMap::getMapWithPlayers();
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_GetMapWithPlayers);

void BM_BuildMapThenGetMapWithPlayers(benchmark::State& state) {
  ClassicLevel level;
  for (auto _ : state) {
    game::GameMap::BuildMap(*level.walls);
    auto copy = game::GameMap::getMapWithPlayers();
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_BuildMapThenGetMapWithPlayers);

}  // namespace
