// SPDX-License-Identifier: GPL-3.0-or-later
// Random placement of object tiles: start cells, what is collected, the rings of
// blocks around the starts, the scatter, and boss levels' marker removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/tilemap/TiledMapLoader.h"
#include "game/world/MixTiles.h"
#include "game/world/WorldTestLevel.h"
#include "support/EngineReset.h"

namespace {
using namespace engine;
using game::MixTiles;
using worldtest::cellAt;

// Runs MixTiles on small levels and checks which cells end up with blocks, enemies, walls or
// nothing. A typical test seeds Random, draws or loads a level, constructs MixTiles, which already
// lists the start markers in noSpawnPos, and then calls MixThePrefabTiles, which rearranges the
// walls tile map in place. Because placement is random, most rules are checked over many seeds.
// The levels of such a loop share the one active scene, so a pass destroys its grid and runs a
// frame before the next level is made.
struct CellLess {
  bool operator()(const Vec3i& a, const Vec3i& b) const {
    // Compares z, then y, then x, so (2,1,0) sorts before (1,2,0). All three take part, because a
    // set would merge two cells that differ only in a coordinate left out.
    return std::tie(a.z, a.y, a.x) < std::tie(b.z, b.y, b.x);
  }
};
using CellSet = std::set<Vec3i, CellLess>;

class MixTilesTest : public ::testing::Test {
 protected:
  // The templates are registered after the clear, which would otherwise drop them, and the empty
  // scene is opened here because scene() hands out whichever scene is active.
  void SetUp() override {
    Resources::clear();
    worldtest::registerTemplates();
    test_support::openEmptyScene();
    log::setMinimumLevel(log::Level::Error);
  }
  void TearDown() override {
    // The log level outlives a single test, so it is put back for whatever runs next in the same
    // process.
    log::setMinimumLevel(log::Level::Info);
    SceneManager::reset();
    Resources::clear();
  }
  Scene& scene() { return SceneManager::activeScene(); }

  /// The fixture level from its Tiled file: 9 x 7, starts at columns 1 and 7 of rows
  /// 1 and 5, seven blocks and two enemies.
  worldtest::Level loadFixture() {
    // The factory turns the file's object tiles into PrefabTile. holdsObject and holdsBlock look
    // for that type, so without it they would find nothing in the fixture.
    TiledMapLoader::Options options;
    options.tileFactory = &game::PrefabTile::fromTiled;
    TiledMap file =
        TiledMapLoader::load(std::string(DETONAUT_TEST_FIXTURES) + "/maps/small_level.tmj", options);
    // The grid belongs to the scene, not to the local map, so the returned pointers hold until the
    // grid is destroyed. The layers must be named Walls and Ground, as the lookups are used
    // unchecked.
    GameObject& grid = file.createGrid(scene());
    return {&grid, grid.findChild("Walls")->getComponent<Tilemap>(),
            grid.findChild("Ground")->getComponent<Tilemap>()};
  }
  // False both for an empty cell and for a plain tile such as a wall or a start marker; only a
  // PrefabTile counts as an object.
  static bool holdsObject(const Tilemap& walls, Vec3i cell) {
    return walls.getTile<game::PrefabTile>(cell) != nullptr;
  }
  static bool holdsBlock(const Tilemap& walls, Vec3i cell) {
    auto t = walls.getTile<game::PrefabTile>(cell);
    // The tag tells blocks from enemies, which are PrefabTiles too. The null checks come first, so
    // an empty cell or a tile without a template gives false.
    return t && t->objectTemplate() && t->objectTemplate()->tag == "Destructible Block";
  }
  // Start markers count as plain here, so a set taken before the mixing holds them along with the
  // walls.
  static CellSet plainTiles(const Tilemap& walls) {
    CellSet out;
    for (Vec3i c : walls.cells())
      if (!holdsObject(walls, c)) out.insert(c);
    return out;
  }
  // The cell itself and its four direct neighbours, with up as +y; diagonals are left out. These
  // are the cells kept clear, while the ring of blocks lies two steps from the start.
  static std::vector<Vec3i> aroundOf(Vec3i c) {
    return {c, c + Vec3i{0, 1, 0}, c + Vec3i{1, 0, 0}, c + Vec3i{0, -1, 0}, c + Vec3i{-1, 0, 0}};
  }
};

// The columns fall (6, 3, 1) as the rows rise, so sorting by column first would give the reverse
// list. All three markers are listed although only two heroes play.
TEST_F(MixTilesTest, StartCellsAreListedInReadingOrder) {
  auto level = worldtest::drawLevel(scene(), {
                                                 "#########",
                                                 "#.....M.#",
                                                 "#..M....#",
                                                 "#M......#",
                                                 "#########",
                                             });
  MixTiles mix(level.grid, *level.walls, 2, *level.ground);
  EXPECT_EQ(mix.noSpawnPos, (std::vector<Vec3i>{cellAt(6, 1), cellAt(3, 2), cellAt(1, 3)}));
}

TEST_F(MixTilesTest, EveryPlayKeepsTheDrawnObjectsAndFreesTheStarts) {
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    // Seeded before the level is loaded, so a failing pass can be repeated from the traced seed
    // alone.
    Random::seed(seed);
    auto level = loadFixture();
    // Must be taken before MixThePrefabTiles, which changes this same tile map.
    const CellSet walls = plainTiles(*level.walls);
    MixTiles mix(level.grid, *level.walls, 2, *level.ground);
    // An ASSERT, since the checks below take their start cells from this list.
    ASSERT_EQ(mix.noSpawnPos, (std::vector<Vec3i>{cellAt(1, 1), cellAt(7, 5)}));

    Tilemap& mixed = mix.MixThePrefabTiles();
    EXPECT_EQ(&mixed, level.walls);
    EXPECT_EQ(worldtest::countObjects(mixed, "Destructible Block"), 7);
    EXPECT_EQ(worldtest::countObjects(mixed, "Enemy"), 2);
    // Every marker is gone and the plain walls are where they were drawn.
    CellSet expectedWalls = walls;
    for (Vec3i m : mix.noSpawnPos) expectedWalls.erase(m);
    EXPECT_EQ(plainTiles(mixed), expectedWalls);
    // Starts and their neighbours hold no object; the blocks two cells away that
    // have ground always do.
    for (Vec3i start : mix.noSpawnPos)
      for (Vec3i c : aroundOf(start)) EXPECT_FALSE(holdsObject(mixed, c)) << c.x << "," << c.y;
    // Two steps right of and below the start at (1,1), and two above and left of the one at (7,5).
    // The other ring cells fall outside the inner area. Seven blocks are enough for these four.
    for (Vec3i ring : {cellAt(3, 1), cellAt(1, 3), cellAt(7, 3), cellAt(5, 5)})
      EXPECT_TRUE(holdsBlock(mixed, ring));
    // Objects only stand on ground.
    for (Vec3i c : mixed.cells()) {
      if (holdsObject(mixed, c)) {
        EXPECT_TRUE(level.ground->hasTile(c));
      }
    }
    // What is left free is free indeed, each cell once.
    CellSet left(mix.emptyPositions.begin(), mix.emptyPositions.end());
    // The set drops repeats, so equal sizes mean that the vector had none.
    EXPECT_EQ(left.size(), mix.emptyPositions.size());
    for (Vec3i c : left) EXPECT_FALSE(mixed.hasTile(c));
    scene().destroy(*level.grid);
    FrameLoop::runFrame(0.02f);
  }
}

// One play can't show that a cell is open to the scatter, so the counters gather over 300 seeds
// and must each end above zero. The checks inside the loop hold for any seed.
TEST_F(MixTilesTest, WithOneHeroTheSecondStartIsAnOrdinaryCell) {
  int secondStartUsed = 0, secondNeighbourUsed = 0, secondRingEmpty = 0;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    Random::seed(seed);
    auto level = loadFixture();
    MixTiles mix(level.grid, *level.walls, 1, *level.ground);
    Tilemap& mixed = mix.MixThePrefabTiles();
    EXPECT_EQ(worldtest::countObjects(mixed, "Destructible Block"), 7);
    EXPECT_EQ(worldtest::countObjects(mixed, "Enemy"), 2);
    // The cell may end up empty or with an object; a tile that is no object would be the marker
    // left behind.
    EXPECT_FALSE(mixed.hasTile(cellAt(7, 5)) && !holdsObject(mixed, cellAt(7, 5)));  // the marker went
    for (Vec3i c : aroundOf(cellAt(1, 1))) EXPECT_FALSE(holdsObject(mixed, c));
    secondStartUsed += holdsObject(mixed, cellAt(7, 5));
    secondNeighbourUsed += holdsObject(mixed, cellAt(6, 5));
    // With two heroes this ring cell has a block in any play. Here it must be without one at least
    // once, which shows that the second start gets no ring.
    secondRingEmpty += !holdsBlock(mixed, cellAt(5, 5));
    scene().destroy(*level.grid);
    FrameLoop::runFrame(0.02f);
  }
  EXPECT_GT(secondStartUsed, 0);
  EXPECT_GT(secondNeighbourUsed, 0);
  EXPECT_GT(secondRingEmpty, 0);
}

// Starts are served in reading order: the one at (3,3) uses up all three blocks, so the one at
// (7,6) gets none.
TEST_F(MixTilesTest, AShortPoolRingsTheFirstStartsAndLeavesLaterRingsEmpty) {
  Random::seed(7);
  auto level = worldtest::drawLevel(scene(), {
                                                 "###########",
                                                 "#.........#",
                                                 "#.........#",
                                                 "#..M......#",
                                                 "#.........#",
                                                 "#.........#",
                                                 "#......M..#",
                                                 "#BBB.E....#",
                                                 "###########",
                                             });
  MixTiles mix(level.grid, *level.walls, 2, *level.ground);
  Tilemap& mixed = mix.MixThePrefabTiles();
  // Ring order up, right, down, left: three blocks go up, right and down of hero 1.
  for (Vec3i c : {cellAt(3, 1), cellAt(5, 3), cellAt(3, 5)}) EXPECT_TRUE(holdsBlock(mixed, c));
  // The left cell comes fourth in the ring order, when the pool is already empty.
  EXPECT_FALSE(holdsBlock(mixed, cellAt(1, 3)));
  // The ring cell below the second start would be (7,8), in the bottom wall, so only three are
  // checked.
  for (Vec3i c : {cellAt(7, 4), cellAt(9, 6), cellAt(5, 6)}) EXPECT_FALSE(holdsBlock(mixed, c));
  EXPECT_EQ(worldtest::countObjects(mixed, "Destructible Block"), 3);
  EXPECT_EQ(worldtest::countObjects(mixed, "Enemy"), 1);
  // Blocks used for rings leave both lists, which therefore describe just what was scattered.
  EXPECT_TRUE(mix.prefabTiles.size() == 1 &&
              mix.prefabPositions.size() == 1);  // only the enemy was scattered
}

// Around the start at (2,2), up (2,0) and left (0,2) are border walls and right (4,2) is an inner
// wall, so only down (2,4) can take a block.
TEST_F(MixTilesTest, RingCellsWithoutGroundOrWithAWallGetNoBlock) {
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    Random::seed(seed);
    auto level = worldtest::drawLevel(scene(), {
                                                   "#########",
                                                   "#.......#",
                                                   "#.M.W...#",
                                                   "#.......#",
                                                   "#.......#",
                                                   "#BB.....#",
                                                   "#########",
                                               });
    MixTiles mix(level.grid, *level.walls, 1, *level.ground);
    Tilemap& mixed = mix.MixThePrefabTiles();
    EXPECT_TRUE(holdsBlock(mixed, cellAt(2, 4)));    // down: the first block of the pool
    EXPECT_FALSE(holdsObject(mixed, cellAt(4, 2)));  // right: a plain wall stays
    // The check above would also pass on an emptied cell; the name proves that the wall is still
    // there.
    EXPECT_EQ(mixed.getTile(cellAt(4, 2))->name, "wall");
    EXPECT_EQ(worldtest::countObjects(mixed, "Destructible Block"), 2);  // the other one was scattered
    // The blocks were drawn at (1,5) and (2,5). The ring took the first, so the entry left is
    // where the second was drawn, not where it landed, and it is the same for all seeds.
    ASSERT_EQ(mix.prefabPositions, (std::vector<Vec3i>{cellAt(2, 5)}));
    scene().destroy(*level.grid);
    FrameLoop::runFrame(0.02f);
  }
}

TEST_F(MixTilesTest, ScatterDrawsNeverReturnTheSameCell) {
  // Five enemies for exactly five free cells (the start and its right-hand
  // neighbour are kept clear): a repeated draw would overwrite one of them.
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    Random::seed(seed);
    // With no blocks drawn, the ring cell at column 3 stays open to the scatter. Columns 3 to 7
    // are only two to six steps from the start, so this also needs enemies to accept near cells
    // when there are no others.
    auto level = worldtest::drawLevel(scene(), {"#########", "#MEEEEE.#", "#########"});
    MixTiles mix(level.grid, *level.walls, 1, *level.ground);
    Tilemap& mixed = mix.MixThePrefabTiles();
    EXPECT_FALSE(mixed.hasTile(cellAt(1, 1)));
    EXPECT_FALSE(mixed.hasTile(cellAt(2, 1)));
    for (int column = 3; column <= 7; ++column) EXPECT_TRUE(holdsObject(mixed, cellAt(column, 1))) << column;
    EXPECT_TRUE(mix.emptyPositions.empty());
    scene().destroy(*level.grid);
    FrameLoop::runFrame(0.02f);
  }
}

// A creature dropped beside a start would catch the hero before its first bomb goes off:
// creatures land at least seven steps from every taken start while there is room, blocks
// anywhere; in a level too small for that they still find a cell.
TEST_F(MixTilesTest, CreaturesLandAwayFromTheStartsWhereThereIsRoom) {
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    Random::seed(seed);
    // Two of the three enemies are drawn too near and have to move: (5,3) is 4 + 2 = 6 steps from
    // the start and (1,5) is 4.
    auto level = worldtest::drawLevel(scene(), {
                                                   "#############",
                                                   "#M.........E#",
                                                   "#.#.#.#.#.#.#",
                                                   "#....E.....B#",
                                                   "#.#.#.#.#.#.#",
                                                   "#E.....B....#",
                                                   "#############",
                                               });
    MixTiles mix(level.grid, *level.walls, 1, *level.ground);
    Tilemap& mixed = mix.MixThePrefabTiles();
    const Vec3i start = cellAt(1, 1);
    int creatures = 0;
    for (Vec3i c : mixed.cells()) {
      auto t = mixed.getTile<game::PrefabTile>(c);
      if (!t || !t->objectTemplate() || t->objectTemplate()->tag != "Enemy") continue;
      ++creatures;
      // Steps are counted as columns plus rows, straight through walls, so this is not the length
      // of a walkable path.
      EXPECT_GE(std::abs(c.x - start.x) + std::abs(c.y - start.y), MixTiles::kCreatureStartDistance)
          << "seed " << seed;
    }
    // Without this count the distance check would also pass if enemies had been lost.
    EXPECT_EQ(creatures, 3);
    scene().destroy(*level.grid);
    FrameLoop::runFrame(0.02f);
  }
  Random::seed(1);
  // Column 2 is the start's neighbour and stays clear, so the enemy can only land on column 3, two
  // steps away.
  auto tiny = worldtest::drawLevel(scene(), {"#####", "#M.E#", "#####"});
  MixTiles mix(tiny.grid, *tiny.walls, 1, *tiny.ground);
  EXPECT_EQ(worldtest::countObjects(mix.MixThePrefabTiles(), "Enemy"), 1) << "no room far off: near, then";
}

TEST_F(MixTilesTest, MoreObjectsThanFreeCellsPlacesWhatFits) {
  Random::seed(3);
  // Six enemies are drawn, but with the start and column 2 kept clear only columns 3 to 7 remain,
  // so one enemy finds no cell. Column 2 stays empty even then.
  auto level = worldtest::drawLevel(scene(), {"#########", "#MEEEEEE#", "#########"});
  MixTiles mix(level.grid, *level.walls, 1, *level.ground);
  Tilemap& mixed = mix.MixThePrefabTiles();
  EXPECT_EQ(worldtest::countObjects(mixed, "Enemy"), 5);
  EXPECT_FALSE(mixed.hasTile(cellAt(2, 1)));
}

TEST_F(MixTilesTest, StartsNeverReceiveTheBlocksOfAnotherStartsRing) {
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    Random::seed(seed);
    // Starts four apart share a ring cell; starts two apart sit on each other's ring.
    auto level = worldtest::drawLevel(scene(), {
                                                   "###########",
                                                   "#.........#",
                                                   "#.M...M...#",
                                                   "#.........#",
                                                   "#.M.M.....#",
                                                   "#.........#",
                                                   "#BBBBBBBB.#",
                                                   "#BBB......#",
                                                   "###########",
                                               });
    MixTiles mix(level.grid, *level.walls, 4, *level.ground);
    ASSERT_EQ(mix.noSpawnPos.size(), 4u);
    Tilemap& mixed = mix.MixThePrefabTiles();
    // Eight blocks in row 6 and three in row 7. A second block put on a shared ring cell would
    // replace the first and lower the count.
    EXPECT_EQ(worldtest::countObjects(mixed, "Destructible Block"), 11);  // none overwritten
    // It lies right of the start at (2,2), left of (6,2) and above (4,4), so three rings ask for
    // it.
    EXPECT_TRUE(holdsBlock(mixed, cellAt(4, 2)));                         // the shared ring cell
    for (Vec3i start : mix.noSpawnPos)
      for (Vec3i c : aroundOf(start)) EXPECT_FALSE(holdsObject(mixed, c)) << c.x << "," << c.y;
    scene().destroy(*level.grid);
    FrameLoop::runFrame(0.02f);
  }
}

// MixThePrefabTiles is not called, so the objects must stay where they were drawn. Markers are
// left out of the first list but not of the second, so one left behind would make the lists
// differ.
TEST_F(MixTilesTest, RemoveNoSpawnTilesTakesOnlyTheMarkers) {
  auto level = loadFixture();
  std::vector<std::pair<Vec3i, std::string>> before;
  for (Vec3i c : level.walls->cells())
    if (level.walls->getTile(c)->name != "noRespBlock") before.emplace_back(c, level.walls->getTile(c)->name);
  MixTiles mix(level.grid, *level.walls, 2, *level.ground);
  mix.RemoveNoSpawnTiles();
  std::vector<std::pair<Vec3i, std::string>> after;
  for (Vec3i c : level.walls->cells()) after.emplace_back(c, level.walls->getTile(c)->name);
  EXPECT_EQ(after, before);
  EXPECT_EQ(mix.noSpawnPos.size(), 2u);  // the starts are still known
}

}  // namespace
