// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A live level for the creature tests: a walls tile map and blocks drawn from text, the
// level grid, stand-in heroes, and the real enemy, boss, bomb and pop-up templates. Rows
// are drawn top first; column c, row r is the cell with corner (-10 + c, 5 - r), as in the
// game's levels, and grid index (c, rows - 1 - r) when the border is walled.
//   '#' wall   '.' floor   'B' breakable block   'P' a hero
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapCollider.h"
#include "game/enemies/EnemyScore.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/enemies/WayFinder.h"
#include "game/grid/GameMap.h"
#include "game/persistence/LayerNames.h"
#include "game/player/PlayerTemplates.h"
#include "game/streams/GameEventStream.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/StreamTestSupport.h"
#include "support/AsciiMaze.h"
#include "support/EngineReset.h"
#include "support/RecordedLinks.h"

namespace game::enemytest {

using test_support::cellCentre;

inline std::uint32_t layerMaskOf(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (auto n : names)
    if (int i = layerIndex(n); i >= 0) mask |= 1u << i;
  return mask;
}

class EnemyLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::resetEngineForTests();
    engine::CollisionMatrix::reset();
    WayFinder::ResetSharedState();
    engine::Random::seed(7);
    registerPlayerTemplates();
    registerEnemyTemplates();
    auto& block = engine::Resources::createTemplate("Test/Block", "Block");
    block.tag = "Destructible Block";
    block.layer = layerIndex("Block");
    block.addComponent<engine::BoxCollider>(engine::Vec2{1.0f, 1.0f});
    auto& hero = engine::Resources::createTemplate("Test/Hero", "player1");
    hero.tag = "Player";
    hero.layer = layerIndex("Player");
    hero.addComponent<engine::Body>(engine::BodyType::Kinematic);
    // A solid body, as a hero's is: it keeps the bomb it stands on passable.
    hero.addComponent<engine::BoxCollider>(engine::Vec2{0.8f, 0.8f});
    engine::Trace::setSink([this](const nlohmann::ordered_json& e) { events.push_back(e); });
    test_support::RecordedLinks::install(scored);
  }

  void TearDown() override {
    SceneLinks::install(nullptr);
    engine::Trace::setSink(nullptr);
    engine::SceneManager::reset();
    engine::CollisionMatrix::reset();
    WayFinder::ResetSharedState();
    test::resetGameState();
  }

  /// Builds the level "Stage 1-1" from `rows`; the game state becomes GAMEPLAY.
  void load(std::vector<std::string> rows) {
    rows_ = std::move(rows);
    engine::SceneManager::registerBuilder("Stage 1-1", [this](engine::Scene& s) { build(s); });
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("Stage 1-1"));
    GameStateStream::setState(GameState::GAMEPLAY);
  }

  engine::Scene& scene() { return engine::SceneManager::activeScene(); }

  void frame() { engine::FrameLoop::runFrame(1.0f / 60.0f); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  /// A creature of the template at `path`, on a cell centre. Its values may be changed
  /// until the next frame starts it.
  template <class T>
  T& spawn(const std::string& path, int column, int row, std::int32_t id = 0) {
    engine::GameObject* templ = engine::Resources::load(path);
    EXPECT_NE(templ, nullptr) << path;
    auto& o = scene().instantiate(*templ, cellCentre(column, row));
    auto* c = o.getComponent<T>();
    c->setWalls(walls);
    c->setId(id);
    return *c;
  }

  /// Grid index of a drawn cell.
  GridCell grid(int column, int row) const { return {column, static_cast<int>(rows_.size()) - 1 - row}; }
  char16_t fieldAt(int column, int row) const {
    const GridCell g = grid(column, row);
    return (*WayFinder::shared().playersDistanceMap)(g.x, g.y);
  }

  int count(const std::string& event) const {
    int n = 0;
    for (auto& e : events)
      if (e.value("event", "") == event) ++n;
    return n;
  }
  std::int32_t enemyCount() const { return GameEventStream::enemyLeft(); }

  engine::Tilemap* walls = nullptr;
  std::vector<engine::GameObject*> heroes;
  std::vector<engine::GameObject*> blocks;
  std::vector<nlohmann::ordered_json> events;
  /// The kills' scores as the panels were handed them.
  std::vector<test_support::RecordedLinks::Score> scored;

 private:
  void build(engine::Scene& s) {
    walls = test_support::buildMaze(s, rows_, true).walls;
    GameMap::BuildMap(*walls);
    test_support::forEachCell(rows_, [&](char ch, int c, int r) {
      if (ch == 'B') {
        blocks.push_back(&s.instantiate(*engine::Resources::load("Test/Block"), cellCentre(c, r)));
        GameMap::UpdateMap(cellCentre(c, r), u'B');
      }
      if (ch == 'P')
        heroes.push_back(&s.instantiate(*engine::Resources::load("Test/Hero"), cellCentre(c, r)));
    });
  }

  std::vector<std::string> rows_;
};

}  // namespace game::enemytest
