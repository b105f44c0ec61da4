// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two kinds of battle scenes for the tests.
//
// BotLevelTest: a small "Battle" scene drawn from text with the real bot, bomb, block and
// power-up templates and nothing else (no arena builder, no controller), in GAMEPLAY.
// Rows are drawn top first; column c, row r is the cell with corner (-10 + c, 5 - r).
//   '#' wall   '.' floor   'B' breakable block   '1'..'4' a bot of that player number
//   'H' a hero (player 1) nobody plays: it stands where it is
//
// BattleSceneTest: the real scene "Battle" on the game's arena "Town Square", with a
// stand-in "MenuGame", a fresh data directory and the trace collected.
//
// Both stand on the live-scene frame of tests/support.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapCollider.h"
#include "game/enemies/WayFinder.h"
#include "game/grid/GameMap.h"
#include "game/modes/battle/BattleController.h"
#include "game/modes/battle/BattleDetonaut.h"
#include "game/modes/battle/BattleTemplates.h"
#include "game/modes/battle/BattleTileMap.h"
#include "game/persistence/LayerNames.h"
#include "game/player/Bomb.h"
#include "game/player/Player.h"
#include "game/player/PlayerTemplates.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/Content.h"
#include "game/streams/GameStateStream.h"
#include "support/LiveSceneTest.h"

namespace game::battletest {

inline engine::Vec2 cellCentre(int column, int row) { return {-10 + column + 0.5f, 5 - row + 0.5f}; }

class BotLevelTest : public test_support::LiveSceneTest {
 protected:
  void SetUp() override {
    LiveSceneTest::SetUp();
    useFreshDataDir("detonaut-bots");
    content::registerContent();
    listen();
  }

  void load(std::vector<std::string> rows) {
    rows_ = std::move(rows);
    engine::SceneManager::registerBuilder("Battle", [this](engine::Scene& s) { build(s); });
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("Battle"));
    GameStateStream::setState(GameState::GAMEPLAY);
  }

  BattleDetonaut& bot(std::size_t i = 0) { return *bots.at(i); }
  /// The bot's cell centre.
  static engine::Vec2 cellOf(const BattleDetonaut& b) {
    return WayFinder::CorrectedPosition(b.transform().position());
  }

  engine::Tilemap* walls = nullptr;
  std::vector<BattleDetonaut*> bots;
  std::vector<Player*> heroes;
  std::vector<engine::GameObject*> blocks;

 private:
  void build(engine::Scene& s) {
    auto wall = std::make_shared<engine::Tile>("wall");
    wall->colliderType = engine::TileColliderType::Grid;
    auto& grid = s.createObject("Grid");
    grid.tag = "Grid";
    auto& wallsObject = s.createObject("Walls", &grid);
    wallsObject.layer = layerIndex("Wall");
    walls = &wallsObject.addComponent<engine::Tilemap>();
    wallsObject.addComponent<engine::TilemapCollider>();
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
      for (int c = 0; c < static_cast<int>(rows_[static_cast<std::size_t>(r)].size()); ++c) {
        const char ch = rows_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        if (ch == '#') walls->setTile({-10 + c, 5 - r, 0}, wall);
        if (ch == 'B')
          blocks.push_back(
              &s.instantiate(*engine::Resources::load(battleBlockTemplatePath("Brick")), cellCentre(c, r)));
        if (ch == 'H') {
          auto& o = s.instantiate(*engine::Resources::load(std::string(kPlayerTemplate)),
                                  cellCentre(c, r) + engine::Vec2{0.0f, Player::kFootOffset});
          auto* p = o.getComponent<Player>();
          p->playerNumber = 1;
          p->walls = walls;
          heroes.push_back(p);
        }
        if (ch >= '1' && ch <= '4') {
          auto& o =
              s.instantiate(*engine::Resources::load(std::string(kBattleBotTemplate)), cellCentre(c, r));
          auto* b = o.getComponent<BattleDetonaut>();
          b->playerNumber = ch - '0';
          b->id = static_cast<std::int32_t>(bots.size());
          b->walls = walls;
          bots.push_back(b);
        }
      }
    GameMap::BuildMap(*walls);
  }

  std::vector<std::string> rows_;
};

class BattleSceneTest : public test_support::LiveSceneTest {
 protected:
  void SetUp() override {
    LiveSceneTest::SetUp();
    useFreshDataDir("detonaut-battle");
    content::registerContent();
    ASSERT_FALSE(
        registerBattleScene(std::filesystem::path(DETONAUT_SOURCE_DIR) / "assets" / "levels").empty());
    // The cells the tests name are this arena's (21 x 13, a start in each inner corner).
    Session::get().battle.chosenArena = "Town Square";
    engine::SceneManager::registerBuilder("MenuGame", [](engine::Scene& s) { s.createObject("Menu"); });
    listen();
  }

  /// Loads "Battle" and plays its intro until GAMEPLAY.
  void startBattle() {
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("Battle"));
    frame();  // the controller starts the intro
    ASSERT_TRUE(waitForPlay());
  }
  bool waitForPlay() {
    return runUntil([] { return GameStateStream::currentState() == GameState::GAMEPLAY; }, 600);
  }

  std::vector<Player*> heroes() {
    std::vector<Player*> out;
    for (auto* o : scene().findGameObjectsWithTag("Player"))
      if (auto* p = o->getComponent<Player>()) out.push_back(p);
    std::sort(out.begin(), out.end(), [](Player* a, Player* b) { return a->playerNumber < b->playerNumber; });
    return out;
  }
  Player* hero(std::int32_t number) {
    for (Player* p : heroes())
      if (p->playerNumber == number) return p;
    return nullptr;
  }
  std::vector<BattleDetonaut*> bots() {
    std::vector<BattleDetonaut*> out;
    for (auto* o : scene().findGameObjectsWithTag("EnemyAI"))
      if (auto* b = o->getComponent<BattleDetonaut>()) out.push_back(b);
    std::sort(out.begin(), out.end(),
              [](BattleDetonaut* a, BattleDetonaut* b) { return a->playerNumber < b->playerNumber; });
    return out;
  }

  std::vector<nlohmann::ordered_json> eventsNamed(const std::string& name) const {
    std::vector<nlohmann::ordered_json> out;
    for (auto& e : events)
      if (e.value("event", "") == name) out.push_back(e);
    return out;
  }
};

}  // namespace game::battletest
