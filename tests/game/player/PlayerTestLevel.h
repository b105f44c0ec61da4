// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A live level for the hero and bomb tests: a walls tile map drawn from text, breakable
// blocks, the real hero and bomb templates, a fresh data directory, and helpers that step
// frames with scripted keys. Rows are drawn top first; column c, row r is the cell with
// corner (-10 + c, 5 - r), as in the game's levels.
//   '#' wall   '.' floor   'B' breakable block   'P' where hero 1 starts
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapCollider.h"
#include "engine/ui/EventSystem.h"
#include "game/grid/GameMap.h"
#include "game/persistence/LayerNames.h"
#include "game/player/Bomb.h"
#include "game/player/Player.h"
#include "game/player/PlayerTemplates.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/StreamTestSupport.h"
#include "support/AsciiMaze.h"
#include "support/EngineReset.h"
#include "support/TempDataDir.h"

namespace game::playertest {

using test_support::cellCentre;

/// Writes down whether a blast reached the block the way the campaign block tests it: a
/// piece (or exploded bomb) tagged "Explosion" on its row or column.
class BlastProbe : public engine::ComponentOf<BlastProbe> {
 public:
  bool reached = false;
  void onTriggerStay(engine::Collider& other) override {
    const auto& o = other.gameObject();
    const engine::Vec2 mine = transform().position();
    const engine::Vec2 theirs = o.transform().position();
    if (o.tag == "Explosion" && (theirs.x == mine.x || theirs.y == mine.y)) reached = true;
  }
};

class PlayerLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::resetEngineForTests();
    engine::Input::reset();
    engine::CollisionMatrix::reset();
    dataDir_.emplace("detonaut-player");
    registerPlayerTemplates();
    auto& block = engine::Resources::createTemplate("Test/Block", "Block");
    block.tag = "Destructible Block";
    block.layer = layerIndex("Block");
    block.addComponent<engine::BoxCollider>(engine::Vec2{1.0f, 1.0f});
    block.addComponent<BlastProbe>();
    engine::Trace::setSink([this](const nlohmann::ordered_json& e) { events.push_back(e); });
  }

  void TearDown() override {
    engine::Trace::setSink(nullptr);
    engine::SceneManager::reset();
    engine::Input::reset();
    engine::CollisionMatrix::reset();
    dataDir_.reset();
    test::resetGameState();
  }

  /// Builds the level "Stage 1-1" from `rows` and lets it start in GAMEPLAY.
  void load(std::vector<std::string> rows) {
    rows_ = std::move(rows);
    engine::SceneManager::registerBuilder("Stage 1-1", [this](engine::Scene& s) { build(s); });
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("Stage 1-1"));
    GameStateStream::setState(GameState::GAMEPLAY);
    frame();
  }

  engine::Scene& scene() { return engine::SceneManager::activeScene(); }

  /// One frame of 1/60 s with the given keys pressed at its start (and held until released).
  void frame(std::initializer_list<engine::Key> press = {}, std::initializer_list<engine::Key> release = {}) {
    engine::Input::beginFrame();
    for (auto k : press) engine::Input::injectKey(k, true);
    for (auto k : release) engine::Input::injectKey(k, false);
    engine::EventSystem::processFrame(scene());
    engine::FrameLoop::runFrame(1.0f / 60.0f);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

  /// A bomb of the real template, as a planter makes it.
  Bomb& placeBomb(int column, int row, int range, bool remote = false) {
    auto& o = scene().instantiate(*engine::Resources::load("Bomb"), cellCentre(column, row));
    auto* b = o.getComponent<Bomb>();
    b->explosionRange = range;
    b->walls = walls;
    b->isControlBomb = remote;
    return *b;
  }

  /// Pieces of a bomb's blast, as (offset from the bomb, is an end piece).
  std::vector<std::pair<engine::Vec2, bool>> pieces(const Bomb& bomb) {
    std::vector<std::pair<engine::Vec2, bool>> out;
    for (auto& child : bomb.gameObject().children())
      if (!child->isDestroyed() && child->tag == "Explosion")
        out.emplace_back(child->transform().position() - bomb.transform().position(),
                         child->name == "Explosion End");
    return out;
  }

  int count(const std::string& event) const {
    int n = 0;
    for (auto& e : events)
      if (e.value("event", "") == event) ++n;
    return n;
  }

  engine::Tilemap* walls = nullptr;
  Player* hero = nullptr;
  /// The number the hero is made with.
  std::int32_t heroNumber = 1;
  std::vector<engine::GameObject*> blocks;
  std::vector<nlohmann::ordered_json> events;

 private:
  void build(engine::Scene& s) {
    walls = test_support::buildMaze(s, rows_).walls;
    engine::Vec2 start{};
    test_support::forEachCell(rows_, [&](char ch, int c, int r) {
      if (ch == 'B')
        blocks.push_back(&s.instantiate(*engine::Resources::load("Test/Block"), cellCentre(c, r)));
      if (ch == 'P') start = cellCentre(c, r);
    });
    GameMap::BuildMap(*walls);
    auto& heroObject = s.instantiate(*engine::Resources::load("Player"), start);
    hero = heroObject.getComponent<Player>();
    hero->playerNumber = heroNumber;
    hero->walls = walls;
  }

  std::vector<std::string> rows_;
  std::optional<test_support::TempDataDir> dataDir_;
};

}  // namespace game::playertest
