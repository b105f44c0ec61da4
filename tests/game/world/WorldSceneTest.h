// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A live campaign scene for the level-world tests: a fresh data directory, the real hero,
// bomb and world templates, stand-in enemies, recorded side pop-ups, score and trace
// events, and frame stepping. Levels come either from a Tiled fixture under
// tests/fixtures/world/ (built by ActiveTileMap) or from text rows drawn by hand:
//   '#' wall   '.' floor   in the frame of the game's levels: column c, row r is the cell
//   with corner (-10 + c, 5 - r).
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/tilemap/TiledMapLoader.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapCollider.h"
#include "game/grid/GameMap.h"
#include "game/grid/PrefabTile.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/Session.h"
#include "game/player/Bomb.h"
#include "game/player/Player.h"
#include "game/player/PlayerTemplates.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/StreamTestSupport.h"
#include "game/ui/SidePopUp.h"
#include "game/world/ActiveTileMap.h"
#include "game/world/BossSegmentLink.h"
#include "game/world/Portal.h"
#include "game/world/WorldTemplates.h"
#include "support/AsciiMaze.h"
#include "support/EngineReset.h"
#include "support/RecordedLinks.h"
#include "support/TempDataDir.h"

namespace game::worldscene {

using test_support::cellCentre;

/// Stands in for the enemy kinds: keeps what the builders hand it.
class Walker : public engine::ComponentOf<Walker>, public TileEnemy, public BossSegmentLink {
 public:
  engine::ComponentRef<engine::Tilemap> walls;
  engine::ComponentRef<engine::Tilemap> ground;
  // Stays -1 until a builder hands out an id.
  std::int32_t id = -1;
  // Kept in the order of the appendBodyPart calls.
  std::vector<engine::ObjectRef> bodyParts;
  engine::ObjectRef head;
  void setWalls(engine::Tilemap* w) override { walls = w; }
  void setId(std::int32_t i) override { id = i; }
  void setGround(engine::Tilemap* g) override { ground = g; }
  void appendBodyPart(engine::GameObject& part) override { bodyParts.emplace_back(part); }
  void setHead(engine::GameObject& h) override { head = h; }
};

// The defaulted comparison lets a test check the whole list of pop-ups at once, including their
// order, texts, durations and images.
struct PopUp {
  std::string text;
  int milliseconds;
  ToastImage image;
  bool operator==(const PopUp&) const = default;
};

class WorldSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::resetEngineForTests();
    engine::Input::reset();
    engine::CollisionMatrix::reset();
    engine::Resources::clear();
    engine::Random::seed(7);
    engine::log::setMinimumLevel(engine::log::Level::Error);
    dataDir_.emplace("detonaut-world");

    registerPlayerTemplates();
    registerWorldTemplates();
    for (const char* path : {"Enemy/Walker", "Enemy/Bear", "Enemy/Dragon", "Enemy/Phantom", "Boss/Walker"}) {
      auto& t = engine::Resources::createTemplate(path);
      t.tag = std::string(path).rfind("Boss", 0) == 0 ? "Boss" : "Enemy";
      t.layer = layerIndex(t.tag);
      t.addComponent<Walker>();
    }
    engine::Resources::registerTemplate("Enemies Prefabs/Walker",
                                        engine::Resources::load("Enemy/Walker")->cloneHierarchy());
    auto head = engine::Resources::load("Enemy/Walker")->cloneHierarchy();
    head->name = "Arion - Head";
    engine::Resources::registerTemplate("Enemies Prefabs/Arion - Head", head);

    test_support::RecordedLinks::install(scores);
    engine::Trace::setSink([this](const nlohmann::ordered_json& e) { events.push_back(e); });
  }

  void TearDown() override {
    engine::Trace::setSink(nullptr);
    SceneLinks::install(nullptr);
    engine::SceneManager::reset();
    engine::Input::reset();
    engine::CollisionMatrix::reset();
    engine::Resources::clear();
    dataDir_.reset();
    test::resetGameState();
    engine::log::setMinimumLevel(engine::log::Level::Info);
  }

  using Configure = std::function<void(ActiveTileMap&)>;

  /// Loads the fixture map `file` as the scene `sceneName`, its walls carrying an
  /// ActiveTileMap configured by `configure`, and runs the first frame (the build).
  void loadFixture(const std::string& file, const Configure& configure,
                   const std::string& sceneName = "Stage 1-1", bool withSceneController = false) {
    engine::SceneManager::registerBuilder(sceneName, [=, this](engine::Scene& s) {
      engine::TiledMapLoader::Options options;
      options.tileFactory = &PrefabTile::fromTiled;
      engine::TiledMap map =
          engine::TiledMapLoader::load(std::string(DETONAUT_TEST_FIXTURES) + "/world/" + file, options);
      recordSidePopUps(s);
      if (withSceneController) s.createObject("Scene Controller");
      engine::GameObject& gridObject = map.createGrid(
          s, "Grid", nullptr, [&](engine::GameObject& layer, engine::Tilemap&, const engine::TiledLayer&) {
            if (layer.name == "Ground") layer.tag = "Ground";
            if (layer.name == "Walls") {
              layer.layer = layerIndex("Wall");
              layer.addComponent<engine::TilemapCollider>();
            }
          });
      gridObject.tag = "Grid";
      engine::GameObject* wallsObject = gridObject.findChild("Walls");
      walls = wallsObject->getComponent<engine::Tilemap>();
      auto& levelMap = wallsObject->addComponent<ActiveTileMap>();
      levelMap.player = engine::Resources::load(std::string(kPlayerTemplate));
      levelMap.spawnGameObjects = {engine::Resources::load(std::string(kPortalTemplate))};
      if (configure) configure(levelMap);
      builder = &levelMap;
    });
    ASSERT_TRUE(engine::SceneManager::loadSceneNow(sceneName));
    frame();
  }

  /// A hand-drawn level `sceneName` with a walls tile map and its grid; nothing else.
  void loadRows(std::vector<std::string> rows, const std::string& sceneName = "Stage 1-1") {
    engine::SceneManager::registerBuilder(sceneName, [rows, this](engine::Scene& s) {
      recordSidePopUps(s);
      walls = test_support::buildMaze(s, rows).walls;
      GameMap::BuildMap(*walls);
    });
    ASSERT_TRUE(engine::SceneManager::loadSceneNow(sceneName));
    GameStateStream::setState(GameState::GAMEPLAY);
  }

  engine::Scene& scene() { return engine::SceneManager::activeScene(); }

  /// The side pop-ups of `s` go to popUps.
  void recordSidePopUps(engine::Scene& s) {
    SidePopUp::of(s).route = [this](const std::string& text, int ms, ToastImage image) {
      popUps.push_back({text, ms, image});
    };
  }

  engine::GameObject& spawn(const std::string& templatePath, engine::Vec2 position) {
    return scene().instantiate(*engine::Resources::load(templatePath), position);
  }

  /// The real hero as the builder makes it: number 1, on the level's walls.
  Player& spawnHero(int column, int row) {
    auto& o = spawn(std::string(kPlayerTemplate), cellCentre(column, row));
    auto* p = o.getComponent<Player>();
    p->playerNumber = 1;
    // Taken from the latest load. Like the number, it is set before the next frame runs, so the
    // hero has it when it starts.
    p->walls = walls;
    return *p;
  }

  /// A bomb of the real template, as a planter makes it.
  Bomb& spawnBomb(int column, int row, int range) {
    auto& o = spawn(std::string(kBombTemplate), cellCentre(column, row));
    auto* b = o.getComponent<Bomb>();
    b->explosionRange = range;
    b->walls = walls;
    return *b;
  }

  void frame() { engine::FrameLoop::runFrame(1.0f / 60.0f); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Adding a half rounds to the nearest frame: 1.5 seconds become 90 frames, and a product that
  // falls just short of a whole number does not lose one.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

  std::vector<engine::GameObject*> withTag(const std::string& tag) {
    std::vector<engine::GameObject*> out;
    // The scene may still list an object already marked as destroyed; skipping it makes a removed
    // hero or enemy count as gone.
    for (auto* o : scene().findGameObjectsWithTag(tag))
      if (!o->isDestroyed()) out.push_back(o);
    return out;
  }
  std::vector<nlohmann::ordered_json> eventsNamed(const std::string& name) const {
    std::vector<nlohmann::ordered_json> out;
    // The lookup falls back to an empty name, so an event without that key is passed over instead
    // of throwing.
    for (const auto& e : events)
      if (e.value("event", "") == name) out.push_back(e);
    return out;
  }

  engine::Tilemap* walls = nullptr;
  ActiveTileMap* builder = nullptr;
  std::vector<PopUp> popUps;
  /// The scores handed to the panels, and the running score they keep in the session.
  std::vector<test_support::RecordedLinks::Score> scores;
  std::int32_t& points = Session::get().points;
  std::int32_t& bestPoints = Session::get().bestPoints;
  std::vector<nlohmann::ordered_json> events;

 private:
  std::optional<test_support::TempDataDir> dataDir_;
};

}  // namespace game::worldscene
