// SPDX-License-Identifier: GPL-3.0-or-later
// The level checker: all 64 campaign maps of assets/levels load, are well formed (closed
// outer walls, start markers each with a way round its first bomb, every floor cell and
// every creature reachable from the first start, the chasers' cell free, known templates,
// parallel power-up lists, a reachable portal cell on boss levels) and build into a scene
// that plays. A boss arena ("Stage S-8") that has not been made yet is skipped with a
// message; every other missing map is a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CollisionMatrix.h"
#include "game/content/sound/AudioController.h"
#include "game/content/sound/MusicStages.h"
#include "game/enemies/WayFinder.h"
#include "game/grid/GameMap.h"
#include "game/persistence/DataStore.h"
#include "game/scenes/CampaignLevelScene.h"
#include "game/scenes/Content.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/StreamTestSupport.h"
#include "game/world/Portal.h"
#include "game/world/WorldTemplates.h"
#include "support/EngineReset.h"
#include "support/MapGrid.h"
#include "support/TempDataDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

fs::path levelsFolder() { return fs::path(DETONAUT_SOURCE_DIR) / "assets" / "levels"; }

/// Every campaign scene's map, by build index: "Stage 1-1" ... "Stage 8-8".
std::vector<fs::path> levelFiles() {
  std::vector<fs::path> out;
  for (int b = 1; b <= DataStore::kLevelCount; ++b)
    out.push_back(levelsFolder() / (DataStore::stageName(b) + ".tmj"));
  return out;
}

bool isBossArena(const std::string& scene) { return (DataStore::buildIndexOf(scene) - 1) % 8 == 7; }

/// Skips a boss arena not made yet; fails for any other missing map. True when the map is there.
bool mapIsThere(const fs::path& path) {
  if (fs::is_regular_file(path)) return true;
  const std::string scene = path.stem().string();
  if (isBossArena(scene)) return false;
  ADD_FAILURE() << path << " is missing";
  return false;
}

engine::TiledMap loadLevel(const fs::path& path) { return test_support::loadGameMap(path); }

class LevelCheckTest : public ::testing::TestWithParam<fs::path> {
 protected:
  static void SetUpTestSuite() { content::registerContent(); }
};

using test_support::layerGrid;
using test_support::MapGrid;

std::string tagOf(const std::string& templatePath) {
  engine::GameObject* t = engine::Resources::load(templatePath);
  return t ? t->tag : "<missing>";
}

TEST_P(LevelCheckTest, MapIsWellFormed) {
  const fs::path path = GetParam();
  const std::string scene = path.stem().string();
  if (!mapIsThere(path)) {
    if (isBossArena(scene)) GTEST_SKIP() << scene << ": the boss arena is not made yet";
    return;
  }
  const int buildIndex = DataStore::buildIndexOf(scene);
  ASSERT_GE(buildIndex, 1) << path << " is not named after a campaign scene";
  const bool bossLevel = (buildIndex - 1) % 8 == 7;

  engine::TiledMap map;
  ASSERT_NO_THROW(map = loadLevel(path));
  ASSERT_NE(map.findLayer("Ground"), nullptr);
  ASSERT_NE(map.findLayer("Walls"), nullptr);
  EXPECT_GE(map.height, 13);
  EXPECT_GE(map.width, 21);
  EXPECT_LE(map.width, 41);
  const MapGrid walls = layerGrid(map, "Walls");
  const MapGrid ground = layerGrid(map, "Ground");

  // Closed outer frame: the distance field and the camera rely on it.
  for (int c = 0; c < map.width; ++c) {
    EXPECT_TRUE(walls.solid(c, 0) && walls.solid(c, map.height - 1)) << scene << " column " << c;
  }
  for (int r = 0; r < map.height; ++r) {
    EXPECT_TRUE(walls.solid(0, r) && walls.solid(map.width - 1, r)) << scene << " row " << r;
  }

  std::vector<std::pair<int, int>> starts;
  std::vector<std::pair<int, int>> creatures;
  int enemies = 0, bosses = 0, blocks = 0;
  for (int r = 0; r < map.height; ++r)
    for (int c = 0; c < map.width; ++c) {
      const engine::Tile* t = walls.at(c, r);
      const bool inner = c > 0 && r > 0 && c < map.width - 1 && r < map.height - 1;
      if (inner && !walls.solid(c, r)) {
        EXPECT_NE(ground.at(c, r), nullptr) << scene << " floor at " << c << "," << r;
      }
      if (!t) continue;
      if (t->name == "noRespBlock") {
        starts.emplace_back(c, r);
        continue;
      }
      if (t->templatePath.empty()) continue;
      const std::string tag = tagOf(t->templatePath);
      if (tag == "Destructible Block") {
        ++blocks;
      } else if (tag == "Enemy") {
        ++enemies;
        creatures.emplace_back(c, r);
      } else if (tag == "Boss") {
        ++bosses;
        creatures.emplace_back(c, r);
      } else {
        ADD_FAILURE() << scene << ": tile " << t->name << " names " << t->templatePath << " (" << tag << ")";
      }
    }
  EXPECT_EQ(starts.size(), 2u) << scene << ": one start for each hero of a two-device game";
  EXPECT_GT(enemies + bosses, 0) << scene;
  EXPECT_GT(blocks, 0) << scene;
  EXPECT_EQ(bosses > 0, bossLevel) << scene;

  // The chasers' cell, centred at (-7.5, 4.5): column 2, row 1 of the default frame.
  const int chaserColumn = -8 - map.leftEdge, chaserRow = map.topEdge - 1 - 4;
  EXPECT_EQ(walls.at(chaserColumn, chaserRow), nullptr) << scene << ": the clock's chasers need a free cell";

  const auto spawn = content::splitList(map.properties.getString("spawnGameObjects"));
  const auto counts = content::splitList(map.properties.getString("numberOfGameObjects"));
  EXPECT_EQ(spawn.size(), counts.size()) << scene;
  for (std::size_t j = 0; j < spawn.size(); ++j) {
    const std::string tag = tagOf(spawn[j]);
    EXPECT_EQ(tag, (j == 0 && !bossLevel) ? "Finish" : "Boost") << scene << " " << spawn[j];
  }
  EXPECT_EQ(map.properties.getBool("isBossLevel"), bossLevel) << scene;
  EXPECT_EQ(tagOf(map.properties.getString("enemyWhenTimeEnd")), "Enemy") << scene;
  for (const auto& caller : content::splitList(map.properties.getString("portalEnemies")))
    EXPECT_EQ(tagOf(caller), "Enemy") << scene << ": portalEnemies names " << caller;

  // A start must let the hero lay its first bomb beside it and step round a corner out of
  // the blast: free cells on two sides at right angles (the builder keeps them clear).
  for (auto [c, r] : starts) {
    const bool up = !walls.solid(c, r - 1), down = !walls.solid(c, r + 1);
    const bool left = !walls.solid(c - 1, r), right = !walls.solid(c + 1, r);
    EXPECT_TRUE((up || down) && (left || right))
        << scene << ": the start at " << c << "," << r << " has no corner to hide behind";
  }

  // Solvable from the start: blocks break, so every cell that is not a wall must be
  // reachable through cells that are not walls (enemies, blocks and the portal alike).
  const auto seen = test_support::reachableCells(walls, starts.front());
  for (int r = 1; r < map.height - 1; ++r)
    for (int c = 1; c < map.width - 1; ++c)
      if (!walls.solid(c, r)) {
        EXPECT_TRUE(seen.count({c, r})) << scene << ": cell " << c << "," << r << " is walled off";
      }

  // Creatures must be able to reach the heroes, through blocks if need be.
  for (auto cell : creatures)
    EXPECT_TRUE(seen.count(cell)) << scene << ": the creature at " << cell.first << "," << cell.second
                                  << " is walled off";

  if (bossLevel) {
    // The portal goes to the cell with corner (4, 3).
    const int pc = 4 - map.leftEdge, pr = map.topEdge - 1 - 3;
    EXPECT_FALSE(walls.solid(pc, pr)) << scene;
    EXPECT_TRUE(seen.count({pc, pr})) << scene << ": the portal cell cannot be reached";
  }
}

TEST_P(LevelCheckTest, BuildsAndPlays) {
  const fs::path path = GetParam();
  const std::string name = path.stem().string();
  if (!mapIsThere(path)) {
    if (isBossArena(name)) GTEST_SKIP() << name << ": the boss arena is not made yet";
    return;
  }
  test_support::resetEngineForTests();
  engine::CollisionMatrix::reset();
  WayFinder::ResetSharedState();
  std::optional<test_support::TempDataDir> dataDir;
  dataDir.emplace("detonaut-levels");
  content::registerContent();

  engine::SceneManager::registerBuilder(name,
                                        [path](engine::Scene& s) { content::buildCampaignLevel(s, path); });
  engine::Random::seed(1);
  ASSERT_TRUE(engine::SceneManager::loadSceneNow(name));
  for (int i = 0; i < 600 && GameStateStream::currentState() != GameState::GAMEPLAY; ++i)
    engine::FrameLoop::runFrame(1.0f / 60.0f);
  // Half a second of play: creatures start moving, but none can reach a hero standing
  // still at its start yet (the later stages' hunters would, given a few seconds).
  for (int i = 0; i < 30; ++i) engine::FrameLoop::runFrame(1.0f / 60.0f);
  engine::Scene& scene = engine::SceneManager::activeScene();
  EXPECT_EQ(GameStateStream::currentState(), GameState::GAMEPLAY) << name;
  EXPECT_NE(scene.findWithTag("Player"), nullptr) << name;
  EXPECT_GT(scene.findGameObjectsWithTag("Enemy").size() + scene.findGameObjectsWithTag("Boss").size(), 0u)
      << name;
  EXPECT_FALSE(scene.findGameObjectsWithTag("Destructible Block").empty()) << name;

  // The portal this level reveals calls out the kinds its map names.
  std::vector<std::string> callers =
      content::splitList(loadLevel(path).properties.getString("portalEnemies"));
  if (callers.empty())
    callers.assign(content::kFirstStagePortalEnemies.begin(), content::kFirstStagePortalEnemies.end());
  const auto* portal = engine::Resources::load(std::string(kPortalTemplate))->getComponent<Portal>();
  ASSERT_NE(portal, nullptr);
  std::vector<std::string> called;
  for (const auto& t : portal->SpawnGameObject) called.push_back(t.get() ? t.get()->name : "<gone>");
  std::vector<std::string> expected;
  for (const auto& c : callers) expected.push_back(engine::Resources::load(c)->name);
  EXPECT_EQ(called, expected) << name;

  // Stages after the first play their own music.
  const int stage = (DataStore::buildIndexOf(name) - 1) / 8 + 1;
  engine::GameObject* audio = scene.find("Audio Controller");
  engine::GameObject* campaignMusic = audio ? audio->findChild("Campaign Music") : nullptr;
  ASSERT_NE(campaignMusic, nullptr);
  auto* source = campaignMusic->getComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  if (stage > 1) {
    EXPECT_EQ(source->clip, content::sound::stageMusic(stage)) << name;
  } else {
    EXPECT_EQ(source->clip,
              engine::Resources::loadAsset<engine::AudioClip>(AudioController::kCampaignMusicClip))
        << name;
  }

  engine::SceneManager::reset();
  dataDir.reset();
  test::resetGameState();
}

INSTANTIATE_TEST_SUITE_P(Campaign, LevelCheckTest, ::testing::ValuesIn(levelFiles()),
                         [](const ::testing::TestParamInfo<fs::path>& instance) {
                           std::string n = instance.param.stem().string();
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace game
