// The level checker: every campaign map in assets/levels loads, is well formed (closed
// outer walls, start markers, the chasers' cell free, known templates, parallel power-up
// lists, a reachable portal cell on boss levels) and builds into a scene that plays.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/tilemap/TiledMapLoader.h"
#include "game/content/Content.h"
#include "game/content/levels/CampaignLevelScene.h"
#include "game/enemies/WayFinder.h"
#include "game/persistence/DataStore.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/StreamTestSupport.h"
#include "game/world/GameMap.h"
#include "game/world/PrefabTile.h"
#include "support/EngineReset.h"
#include "support/TempDataDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Runs two tests on each map found in the levels folder. MapIsWellFormed parses the map, spreads
// its Walls and Ground layers into grids and checks them cell by cell, looking up the tag of each
// tile's template in the resource registry; content must therefore be registered first.
// BuildsAndPlays resets the engine's and the game's shared state, builds the map into a scene and
// simulates several seconds. Adding a map file to the folder is enough to have it tested.
fs::path levelsFolder() { return fs::path(DETONAUT_SOURCE_DIR) / "assets" / "levels"; }

// Directory order is unspecified, so the paths are sorted to keep the order of the tests stable.
// Files with other extensions are passed over.
std::vector<fs::path> levelFiles() {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(levelsFolder()))
    if (entry.path().extension() == ".tmj") out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

engine::TiledMap loadLevel(const fs::path& path) {
  engine::TiledMapLoader::Options options;
  // This factory turns map tiles into game tiles; the checks below read their template paths and
  // collider types.
  options.tileFactory = &PrefabTile::fromTiled;
  return engine::TiledMapLoader::load(path.string(), options);
}

class LevelCheckTest : public ::testing::TestWithParam<fs::path> {
 protected:
  // Runs once before the first test of the suite, so that tagOf can find the templates.
  static void SetUpTestSuite() { content::registerContent(); }
};

/// Column and row of a layer entry -> what the Walls layer holds there.
struct Grid {
  int width = 0, height = 0;
  std::vector<std::shared_ptr<engine::Tile>> cells;
  // Cells are stored row by row: at width 21, column 2 of row 1 is index 1 * 21 + 2 = 23. Nothing
  // checks the range, so callers must stay inside the map.
  const engine::Tile* at(int c, int r) const { return cells[static_cast<std::size_t>(r * width + c)].get(); }
  // Only a tile with the Grid collider type counts as a wall. An empty cell and a tile of another
  // collider type are both open.
  bool solid(int c, int r) const {
    const auto* t = at(c, r);
    return t && t->colliderType == engine::TileColliderType::Grid;
  }
};

Grid layerGrid(const engine::TiledMap& map, const std::string& name) {
  Grid g{map.width, map.height,
         std::vector<std::shared_ptr<engine::Tile>>(static_cast<std::size_t>(map.width * map.height))};
  // Cells start out null, and one without an entry in the layer stays null, which at() reports as
  // empty.
  for (const auto& e : map.layer(name).tiles)
    g.cells[static_cast<std::size_t>(e.row * map.width + e.column)] = map.tile(e.gid);
  return g;
}

std::string tagOf(const std::string& templatePath) {
  engine::GameObject* t = engine::Resources::load(templatePath);
  // The placeholder text turns an unknown template into a readable tag mismatch instead of a null
  // dereference.
  return t ? t->tag : "<missing>";
}

TEST_P(LevelCheckTest, MapIsWellFormed) {
  const fs::path path = GetParam();
  const std::string scene = path.stem().string();
  const int buildIndex = DataStore::buildIndexOf(scene);
  ASSERT_GE(buildIndex, 1) << path << " is not named after a campaign scene";
  // Build indices start at 1 and every eighth level is a boss level: index 8 gives (8 - 1) % 8 =
  // 7, and so does 16.
  const bool bossLevel = (buildIndex - 1) % 8 == 7;

  // Declared outside the macro, because the statement given to ASSERT_NO_THROW has a scope of its
  // own.
  engine::TiledMap map;
  ASSERT_NO_THROW(map = loadLevel(path));
  ASSERT_NE(map.findLayer("Ground"), nullptr);
  ASSERT_NE(map.findLayer("Walls"), nullptr);
  EXPECT_GE(map.height, 13);
  EXPECT_GE(map.width, 21);
  EXPECT_LE(map.width, 41);
  const Grid walls = layerGrid(map, "Walls");
  const Grid ground = layerGrid(map, "Ground");

  // Closed outer frame: the distance field and the camera rely on it.
  for (int c = 0; c < map.width; ++c) {
    EXPECT_TRUE(walls.solid(c, 0) && walls.solid(c, map.height - 1)) << scene << " column " << c;
  }
  for (int r = 0; r < map.height; ++r) {
    EXPECT_TRUE(walls.solid(0, r) && walls.solid(map.width - 1, r)) << scene << " row " << r;
  }

  std::vector<std::pair<int, int>> starts;
  int enemies = 0, bosses = 0, blocks = 0;
  for (int r = 0; r < map.height; ++r)
    for (int c = 0; c < map.width; ++c) {
      const engine::Tile* t = walls.at(c, r);
      const bool inner = c > 0 && r > 0 && c < map.width - 1 && r < map.height - 1;
      if (inner && !walls.solid(c, r)) {
        EXPECT_NE(ground.at(c, r), nullptr) << scene << " floor at " << c << "," << r;
      }
      if (!t) continue;
      // Start markers are collected and skipped before the template check, since they stand for a
      // position and not for an object.
      if (t->name == "noRespBlock") {
        starts.emplace_back(c, r);
        continue;
      }
      // A tile without a template, such as a plain wall, places no object and has no tag to check.
      if (t->templatePath.empty()) continue;
      const std::string tag = tagOf(t->templatePath);
      if (tag == "Destructible Block") {
        ++blocks;
      } else if (tag == "Enemy") {
        ++enemies;
      } else if (tag == "Boss") {
        ++bosses;
      } else {
        ADD_FAILURE() << scene << ": tile " << t->name << " names " << t->templatePath << " (" << tag << ")";
      }
    }
  EXPECT_GE(starts.size(), 1u);
  EXPECT_LE(starts.size(), 2u);
  EXPECT_GT(enemies + bosses, 0) << scene;
  EXPECT_GT(blocks, 0) << scene;
  // Comparing the two flags checks both directions: a boss level without a boss fails, and so does
  // a boss in an ordinary level.
  EXPECT_EQ(bosses > 0, bossLevel) << scene;

  // The chasers' cell, centred at (-7.5, 4.5): column 2, row 1 of the default frame.
  const int chaserColumn = -8 - map.leftEdge, chaserRow = map.topEdge - 1 - 4;
  // With a left edge of -10 and a top edge of 6 this is column -8 + 10 = 2 and row 6 - 1 - 4 = 1.
  // The cell must hold no tile at all, so a block or a start marker there fails too.
  EXPECT_EQ(walls.at(chaserColumn, chaserRow), nullptr) << scene << ": the clock's chasers need a free cell";

  const auto spawn = content::splitList(map.properties.getString("spawnGameObjects"));
  const auto counts = content::splitList(map.properties.getString("numberOfGameObjects"));
  // The lists are paired by position, so each template needs a count of its own.
  EXPECT_EQ(spawn.size(), counts.size()) << scene;
  for (std::size_t j = 0; j < spawn.size(); ++j) {
    const std::string tag = tagOf(spawn[j]);
    // In an ordinary level the first entry must be the portal and the rest power-ups. In a boss
    // level every entry, the first included, must be a power-up.
    EXPECT_EQ(tag, (j == 0 && !bossLevel) ? "Finish" : "Boost") << scene << " " << spawn[j];
  }
  EXPECT_EQ(map.properties.getBool("isBossLevel"), bossLevel) << scene;
  EXPECT_EQ(tagOf(map.properties.getString("enemyWhenTimeEnd")), "Enemy") << scene;

  // Solvable from the start: blocks break, so every cell that is not a wall must be
  // reachable through cells that are not walls (enemies, blocks and the portal alike).
  std::set<std::pair<int, int>> seen{starts.front()};
  // A breadth-first search from the first start marker. It has no bounds check of its own and
  // relies on the closed outer frame to stop it before it leaves the grid.
  std::deque<std::pair<int, int>> open{starts.front()};
  while (!open.empty()) {
    auto [c, r] = open.front();
    open.pop_front();
    for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      std::pair<int, int> n{c + dc, r + dr};
      // The insert both marks the cell and tells whether it was new, so a cell enters the queue at
      // most once and the search ends.
      if (walls.solid(n.first, n.second) || !seen.insert(n).second) continue;
      open.push_back(n);
    }
  }
  for (int r = 1; r < map.height - 1; ++r)
    for (int c = 1; c < map.width - 1; ++c)
      if (!walls.solid(c, r)) {
        EXPECT_TRUE(seen.count({c, r})) << scene << ": cell " << c << "," << r << " is walled off";
      }

  if (bossLevel) {
    // The portal goes to the cell with corner (4, 3).
    const int pc = 4 - map.leftEdge, pr = map.topEdge - 1 - 3;
    // Needed on its own, because the loop above skips walls and would not notice a portal cell
    // that is one. With the edges used above, the cell is column 14, row 2.
    EXPECT_FALSE(walls.solid(pc, pr)) << scene;
    EXPECT_TRUE(seen.count({pc, pr})) << scene << ": the portal cell cannot be reached";
  }
}

TEST_P(LevelCheckTest, BuildsAndPlays) {
  test_support::resetEngineForTests();
  engine::CollisionMatrix::reset();
  GameMap::resetForTests();
  WayFinder::ResetSharedState();
  std::optional<test_support::TempDataDir> dataDir;
  // Created before the content and the scene. Being optional, it can be destroyed by hand at the
  // end, once the scene is gone.
  dataDir.emplace("detonaut-levels");
  content::registerContent();

  const fs::path path = GetParam();
  const std::string name = path.stem().string();
  engine::SceneManager::registerBuilder(name,
                                        [path](engine::Scene& s) { content::buildCampaignLevel(s, path); });
  ASSERT_TRUE(engine::SceneManager::loadSceneNow(name));
  // 400 frames at 1/60 s are about 6.7 simulated seconds, enough for the level to reach gameplay.
  // The checks below then require that a player, an opponent and a block are still there.
  for (int i = 0; i < 400; ++i) engine::FrameLoop::runFrame(1.0f / 60.0f);
  engine::Scene& scene = engine::SceneManager::activeScene();
  EXPECT_EQ(GameStateStream::currentState(), GameState::GAMEPLAY) << name;
  EXPECT_NE(scene.findWithTag("Player"), nullptr) << name;
  EXPECT_GT(scene.findGameObjectsWithTag("Enemy").size() + scene.findGameObjectsWithTag("Boss").size(), 0u)
      << name;
  EXPECT_FALSE(scene.findGameObjectsWithTag("Destructible Block").empty()) << name;

  // The scene goes first, while the data folder its objects may use still exists; then the folder,
  // and last the shared game state.
  engine::SceneManager::reset();
  dataDir.reset();
  test::resetGameState();
}

INSTANTIATE_TEST_SUITE_P(Campaign, LevelCheckTest, ::testing::ValuesIn(levelFiles()),
                         [](const ::testing::TestParamInfo<fs::path>& instance) {
                           // Test names may hold only letters, digits and underscores, so "Stage
                           // 1-8" becomes "Stage_1_8". The cast to unsigned char matters because
                           // isalnum is undefined for negative values.
                           std::string n = instance.param.stem().string();
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace game
