// SPDX-License-Identifier: GPL-3.0-or-later
// The arena checker: every battle arena loads, fits the view, is closed, fair (symmetric, a
// start in each corner with its two neighbours free, every floor cell reachable from every
// start), names known templates and builds into a match that plays; and there are eight of
// them, of different shapes, each in a stage's look.
#include <set>

#include "game/modes/battle/BattleBlock.h"
#include "game/modes/battle/BattleTestLevel.h"
#include "game/scenes/CampaignLevelScene.h"
#include "support/MapGrid.h"

namespace game::battletest {
namespace {

namespace fs = std::filesystem;

// Checks each arena in two ways: once as raw tile data, cell by cell, and once as a live scene
// built by buildBattle and played for a while. Both parameterised suites take their paths from
// battleArenas(levels()), so a map returned there is covered without a new test. A tile's template
// path resolves only after the content is registered, which the suite set-up does for the static
// checks and BattleSceneTest::SetUp does for the played ones.
fs::path levels() { return fs::path(DETONAUT_SOURCE_DIR) / "assets" / "levels"; }

class BattleArenaTest : public ::testing::TestWithParam<fs::path> {
 protected:
  static void SetUpTestSuite() { content::registerContent(); }
};

// Eight arenas, each in another stage's look, no two of the same shape, not all of one size.
TEST(BattleArenas, EightArenasOfDifferentShapesInTheStagesLooks) {
  const auto arenas = battleArenas(levels());
  EXPECT_EQ(arenas.size(), 8u);
  std::set<std::string> looks, shapes, sizes;
  for (const fs::path& path : arenas) {
    const engine::TiledMap map = test_support::loadGameMap(path);
    const test_support::MapGrid walls = test_support::layerGrid(map, "Walls");
    std::string shape;
    for (int r = 0; r < map.height; ++r)
      for (int c = 0; c < map.width; ++c) {
        const engine::Tile* t = walls.at(c, r);
        if (t && !t->templatePath.empty()) looks.insert(t->templatePath);
        shape += walls.solid(c, r) ? '#' : '.';
      }
    shapes.insert(shape);
    sizes.insert(std::to_string(map.width) + "x" + std::to_string(map.height));
  }
  EXPECT_EQ(looks.size(), arenas.size()) << "a block look each";
  EXPECT_EQ(shapes.size(), arenas.size()) << "a layout each";
  EXPECT_GE(sizes.size(), 3u);
}

TEST_P(BattleArenaTest, ArenaIsClosedFairAndNamesKnownTemplates) {
  const engine::TiledMap map = test_support::loadGameMap(GetParam());
  ASSERT_NE(map.findLayer("Ground"), nullptr);
  ASSERT_NE(map.findLayer("Walls"), nullptr);
  const int w = map.width;
  const int h = map.height;
  // The whole arena stays in view: 13 rows below the bar, 25 columns in a wide window.
  EXPECT_LE(h, 13);
  EXPECT_LE(w, 25);
  EXPECT_EQ(w % 2, 1);
  EXPECT_EQ(h % 2, 1);

  const test_support::MapGrid walls = test_support::layerGrid(map, "Walls");
  const test_support::MapGrid ground = test_support::layerGrid(map, "Ground");
  auto at = [&](int c, int r) { return walls.at(c, r); };
  auto solid = [&](int c, int r) { return walls.solid(c, r); };

  std::set<std::pair<int, int>> starts;
  int blocks = 0;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const bool edge = c == 0 || r == 0 || c == w - 1 || r == h - 1;
      if (edge) {
        EXPECT_TRUE(solid(c, r)) << "open frame at " << c << "," << r;
      }
      EXPECT_EQ(solid(c, r), solid(w - 1 - c, r)) << "not mirrored left-right at " << c << "," << r;
      EXPECT_EQ(solid(c, r), solid(c, h - 1 - r)) << "not mirrored top-bottom at " << c << "," << r;
      if (!solid(c, r)) {
        EXPECT_NE(ground.at(c, r), nullptr) << "no floor at " << c << "," << r;
      }
      const engine::Tile* t = at(c, r);
      if (!t) continue;
      if (t->name == "noRespBlock") starts.insert({c, r});
      if (!t->templatePath.empty()) {
        engine::GameObject* prefab = engine::Resources::load(t->templatePath);
        ASSERT_NE(prefab, nullptr) << t->templatePath;
        EXPECT_EQ(prefab->tag, "Destructible Block") << "only blocks are scattered in an arena";
        EXPECT_NE(prefab->getComponent<BattleBlock>(), nullptr) << "a battle block, which hides power-ups";
        ++blocks;
      }
    }
  const std::set<std::pair<int, int>> corners{{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}};
  EXPECT_EQ(starts, corners);
  for (auto [c, r] : corners)
    for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nc = c + dc, nr = r + dr;
      if (solid(nc, nr)) continue;
      EXPECT_EQ(at(nc, nr), nullptr) << "a start's neighbour holds something at " << nc << "," << nr;
    }
  EXPECT_GE(blocks, 40);

  // Every floor cell can be reached from every start once the blocks are gone.
  for (auto start : corners) {
    const std::set<test_support::Cell> seen = test_support::reachableCells(walls, start);
    int floor = 0;
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) floor += solid(c, r) ? 0 : 1;
    EXPECT_EQ(static_cast<int>(seen.size()), floor);
  }

  const auto spawn = content::splitList(map.properties.getString("spawnGameObjects"));
  const auto counts = content::splitList(map.properties.getString("numberOfGameObjects"));
  EXPECT_EQ(spawn.size(), counts.size());
  for (const auto& path : spawn) {
    engine::GameObject* t = engine::Resources::load(path);
    ASSERT_NE(t, nullptr) << path;
    EXPECT_EQ(t->tag, "Boost") << path;
  }
  EXPECT_FALSE(map.properties.getString("arena").empty());
}

class ArenaPlaysTest : public BattleSceneTest, public ::testing::WithParamInterface<fs::path> {};

TEST_P(ArenaPlaysTest, BuildsIntoAFourPlayerMatchThatPlays) {
  Session::get().battle.numberOfPlayers = 4;
  const fs::path arena = GetParam();
  engine::SceneManager::registerBuilder("Battle", [arena](engine::Scene& s) { buildBattle(s, arena); });
  startBattle();
  EXPECT_EQ(heroes().size(), 1u);
  EXPECT_EQ(bots().size(), 3u);
  EXPECT_GT(scene().findObjectsOfType<BattleBlock>().size(), 40u);
  frames(1200);
  EXPECT_FALSE(eventsNamed("bot_bomb_laid").empty()) << "the bots clear blocks";
}

INSTANTIATE_TEST_SUITE_P(Arenas, BattleArenaTest, ::testing::ValuesIn(battleArenas(levels())));
INSTANTIATE_TEST_SUITE_P(Arenas, ArenaPlaysTest, ::testing::ValuesIn(battleArenas(levels())));

}  // namespace
}  // namespace game::battletest
