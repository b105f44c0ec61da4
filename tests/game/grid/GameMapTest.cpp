// SPDX-License-Identifier: GPL-3.0-or-later
// The level grid: how it is built from the walls tile map, written by bombs and
// blocks, read with the heroes marked, printed, and what it does without a tile map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/tilemap/TiledMapLoader.h"
#include "game/grid/GameMap.h"
#include "game/grid/PrefabTile.h"
#include "game/world/WorldTestLevel.h"
#include "support/EngineReset.h"

namespace {
using namespace engine;
using game::GameMap;
using worldtest::cellAt;

class GameMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::resetEngineForTests();
    Resources::clear();
    worldtest::registerTemplates();
    SceneManager::registerBuilder("Stage 1-1", [](Scene&) {});
    SceneManager::registerBuilder("MenuGame", [](Scene&) {});
    SceneManager::loadSceneNow("Stage 1-1");
  }
  void TearDown() override {
    SceneManager::reset();
    Resources::clear();
  }
  Scene& scene() { return SceneManager::activeScene(); }
  GameObject& hero(Vec2 at) {
    GameObject& h = scene().createObject("Hero");
    h.tag = "Player";
    h.transform().setPosition(at);
    return h;
  }
  /// The grid as rows of text, top row first (plain characters, no markup).
  static std::vector<std::string> rowsOf(const GameMap::Grid& g) {
    std::vector<std::string> rows;
    for (int y = g.lengthY() - 1; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < g.lengthX(); ++x) row += static_cast<char>(g(x, y));
      rows.push_back(row);
    }
    return rows;
  }

  // Walls on the rim, a block, an enemy, a boss, the portal, an object tile whose
  // template is not registered, and a start marker.
  const std::vector<std::string> layout{
      "#######",  //
      "#.B..E#",  //
      "#.#O#F#",  //
      "#M.T.B#",  //
      "#######",  //
  };
};

TEST_F(GameMapTest, BuildMapMirrorsTheWallsTileMap) {
  auto level = worldtest::drawLevel(scene(), layout);
  GameMap::BuildMap(*level.walls);

  EXPECT_EQ(GameMap::active().positionDifference, cellAt(0, 4));  // the bottom-left corner of the level
  EXPECT_EQ(GameMap::active().lengthX, 7);
  EXPECT_EQ(GameMap::active().lengthY, 5);
  EXPECT_EQ(GameMap::active().tilemap.get(), level.walls);
  // Blocks read 'B', enemies are free cells, every other tile is solid: walls, the
  // boss, the portal, the marker, a tile of an unknown template.
  EXPECT_EQ(rowsOf(GameMap::active().map), (std::vector<std::string>{
                                               "+++++++",
                                               "+.B...+",
                                               "+.+++++",
                                               "++.+.B+",
                                               "+++++++",
                                           }));
  // Grid index [0, 0] is the lowest row's first cell.
  EXPECT_EQ(GameMap::active().map(5, 1), u'B');
}

TEST_F(GameMapTest, BuildMapReadsALevelLoadedFromTiled) {
  TiledMapLoader::Options options;
  options.tileFactory = &game::PrefabTile::fromTiled;
  TiledMap file =
      TiledMapLoader::load(std::string(DETONAUT_TEST_FIXTURES) + "/maps/small_level.tmj", options);
  GameObject& grid = file.createGrid(scene());
  GameMap::BuildMap(*grid.findChild("Walls")->getComponent<Tilemap>());
  EXPECT_EQ(GameMap::active().positionDifference, (Vec3i{-10, -1, 0}));
  EXPECT_EQ(rowsOf(GameMap::active().map), (std::vector<std::string>{
                                               "+++++++++",
                                               "++.B.B..+",
                                               "+.+.+B+.+",
                                               "+B.B....+",
                                               "+.+.+.+B+",
                                               "+....B.++",
                                               "+++++++++",
                                           }));
}

TEST_F(GameMapTest, GetParametersStartsAtTheFirstTileAndCountsNewColumnsAndRows) {
  // Lowest row not a full line: the grid starts at its first tile and only counts
  // columns to the right of every earlier one, so a tile left of it is outside.
  Tilemap& walls = scene().createObject("Walls").addComponent<Tilemap>();
  auto wall = std::make_shared<Tile>("wall");
  for (Vec3i c : {Vec3i{2, 0, 0}, Vec3i{4, 0, 0}, Vec3i{0, 1, 0}, Vec3i{5, 3, 0}}) walls.setTile(c, wall);
  GameMap::BuildMap(walls);
  EXPECT_EQ(GameMap::active().positionDifference, (Vec3i{2, 0, 0}));
  EXPECT_EQ(GameMap::active().lengthX, 3);  // x 2, 4, 5
  EXPECT_EQ(GameMap::active().lengthY, 3);  // y 0, 1, 3
  EXPECT_EQ(rowsOf(GameMap::active().map), (std::vector<std::string>{"...", "...", "+.+"}));
  // The same answer when built again.
  GameMap::BuildMap(walls);
  EXPECT_EQ(GameMap::active().lengthX, 3);
}

TEST_F(GameMapTest, WritesOutsideTheGridChangeNothing) {
  auto level = worldtest::drawLevel(scene(), layout);
  GameMap::BuildMap(*level.walls);
  const GameMap::Grid before = GameMap::getMap();
  const Vec2 corner = level.walls->cellToWorld(GameMap::active().positionDifference);
  for (Vec2 outside : {corner + Vec2(-0.5f, 2.5f), corner + Vec2(2.5f, -0.5f), corner + Vec2(7.5f, 2.5f),
                       corner + Vec2(2.5f, 5.5f), corner + Vec2(-3.0f, -3.0f)}) {
    GameMap::UpdateMap(outside, u'*');
    EXPECT_EQ(GameMap::active().map, before) << outside.x << "," << outside.y;
  }
  // A grid with other dimensions than the level's is written only where it has cells.
  GameMap::Grid small(2, 2);
  GameMap::UpdateMap(corner + Vec2(5.5f, 3.5f), u'*', small);
  EXPECT_EQ(small, GameMap::Grid(2, 2));
}

TEST_F(GameMapTest, BombsAndBlocksWriteTheirCellsThroughWorldPositions) {
  auto level = worldtest::drawLevel(scene(), layout);
  GameMap::BuildMap(*level.walls);
  const Vec2 bombAt = level.walls->getCellCenterWorld(cellAt(1, 1)) + Vec2(0.3f, -0.2f);
  EXPECT_EQ(GameMap::WorldToMapPosition(bombAt), (Vec3i{1, 3, 0}));
  GameMap::UpdateMap(bombAt, u'*');  // laid
  EXPECT_EQ(GameMap::active().map(1, 3), u'*');
  GameMap::UpdateMap(bombAt, u'.');  // destroyed
  EXPECT_EQ(GameMap::active().map(1, 3), u'.');

  const Vec2 blockAt = level.walls->getCellCenterWorld(cellAt(2, 1));
  EXPECT_EQ(GameMap::active().map(2, 3), u'B');
  GameMap::UpdateMap(blockAt, u'.');
  EXPECT_EQ(GameMap::active().map(2, 3), u'.');

  // Writing into a copy leaves the grid alone; getMap copies are independent.
  GameMap::Grid copy = GameMap::getMap();
  GameMap::UpdateMap(blockAt, u'X', copy);
  EXPECT_EQ(copy(2, 3), u'X');
  EXPECT_EQ(GameMap::active().map(2, 3), u'.');
}

TEST_F(GameMapTest, TheGridFollowsAnOffsetWallsTileMap) {
  auto level = worldtest::drawLevel(scene(), layout);
  level.grid->transform().setPosition({100.0f, -50.0f});
  GameMap::BuildMap(*level.walls);
  Vec2 inCell = Vec2(100.0f, -50.0f) + Vec2(-10.0f + 1.5f, 4.5f);  // column 1, row 1
  EXPECT_EQ(GameMap::WorldToMapPosition(inCell), (Vec3i{1, 3, 0}));
  GameMap::UpdateMap(inCell, u'*');
  EXPECT_EQ(GameMap::active().map(1, 3), u'*');
}

TEST_F(GameMapTest, HeroesShowOnlyOnFreeCellsOfTheCopy) {
  auto level = worldtest::drawLevel(scene(), layout);
  GameMap::BuildMap(*level.walls);
  hero(level.walls->getCellCenterWorld(cellAt(1, 1)));  // free
  hero(level.walls->getCellCenterWorld(cellAt(3, 1)));  // on a bomb
  GameMap::UpdateMap(level.walls->getCellCenterWorld(cellAt(3, 1)), u'*');
  hero(level.walls->getCellCenterWorld(cellAt(2, 1)));  // inside a block (a pass power-up)
  hero({-30.0f, 40.0f});                                // outside the grid
  GameObject& away = hero(level.walls->getCellCenterWorld(cellAt(4, 1)));
  away.setActive(false);  // inactive objects are not found by tag
  GameObject& other = scene().createObject("Enemy");
  other.tag = "Enemy";
  other.transform().setPosition(level.walls->getCellCenterWorld(cellAt(5, 1)));

  auto withHeroes = GameMap::getMapWithPlayers();
  ASSERT_TRUE(withHeroes.has_value());
  EXPECT_EQ(rowsOf(*withHeroes)[1], "+PB*..+");
  EXPECT_EQ(rowsOf(GameMap::active().map)[1], "+.B*..+");  // the grid itself never holds 'P'
}

TEST_F(GameMapTest, WithoutATileMapTheGridReadsAsMissing) {
  // Never built.
  EXPECT_EQ(GameMap::WorldToMapPosition({-8.5f, 3.5f}), (Vec3i{0, 0, 0}));
  GameMap::UpdateMap({-8.5f, 3.5f}, u'*');
  EXPECT_FALSE(GameMap::getMapWithPlayers().has_value());

  // Built, then the level is unloaded: the grid went with its scene, and nothing can be
  // converted or written any more.
  auto level = worldtest::drawLevel(scene(), layout);
  GameMap::BuildMap(*level.walls);
  const Vec2 free = level.walls->getCellCenterWorld(cellAt(1, 1));
  ASSERT_EQ(GameMap::WorldToMapPosition(free), (Vec3i{1, 3, 0}));
  SceneManager::loadSceneNow("MenuGame");
  EXPECT_FALSE(GameMap::active().tilemap);
  const GameMap::Grid before = GameMap::getMap();
  EXPECT_EQ(GameMap::WorldToMapPosition(free), (Vec3i{0, 0, 0}));
  GameMap::UpdateMap(free, u'*');
  EXPECT_EQ(GameMap::active().map, before);
  hero(free);
  EXPECT_FALSE(GameMap::getMapWithPlayers().has_value());
}

TEST_F(GameMapTest, PrintMapWritesRowsFromTheTopWithTabsAndColourMarkup) {
  GameMap::Grid g(3, 2);
  g(0, 1) = u'+';
  g(1, 1) = u'0';
  g(2, 1) = u'B';
  g(0, 0) = u'P';
  g(1, 0) = u'X';
  g(2, 0) = 0;
  EXPECT_EQ(GameMap::PrintMap(g),
            "<color=blue>+</color>\t<color=yellow>0</color>\t<color=gray>B</color>\t\n"
            "<color=green>P</color>\t<color=red>X</color>\t \t\n");

  GameMap::Grid plain(2, 1);
  plain(0, 0) = u'*';
  plain(1, 0) = u'a' + 30;  // a distance letter past 'z' is still written as its character
  EXPECT_EQ(GameMap::PrintMap(plain), "*\t\x7f\t\n");
  plain(1, 0) = u'\u0100';
  EXPECT_EQ(GameMap::PrintMap(plain), "*\t\xc4\x80\t\n");

  auto level = worldtest::drawLevel(scene(), {"###", "#B#", "###"});
  GameMap::BuildMap(*level.walls);
  const std::string wall = "<color=blue>+</color>\t";
  EXPECT_EQ(GameMap::PrintMap(), wall + wall + wall + "\n" + wall + "<color=gray>B</color>\t" + wall + "\n" +
                                     wall + wall + wall + "\n");
}

}  // namespace
