// SPDX-License-Identifier: GPL-3.0-or-later
// The shared distance field and the grid questions every creature asks.
#include <gtest/gtest.h>

#include "EnemyTestLevel.h"
#include "game/streams/Directions.h"

namespace game::enemytest {
namespace {

// 11 x 11, the hero on grid cell (5, 5).
const std::vector<std::string> kOpenField = {
    "###########",  //
    "#.........#",  //
    "#.........#",  //
    "#.........#",  //
    "#.........#",  //
    "#....P....#",  //
    "#.........#",  //
    "#.........#",  //
    "#.........#",  //
    "#.........#",  //
    "###########",  //
};

class WayFinderTest : public EnemyLevelTest {
 protected:
  /// A creature stand-in standing on a drawn cell, with its path finder.
  WayFinder finderAt(int column, int row, std::uint32_t mask = 0) {
    auto& o = scene().createObject("probe");
    o.transform().setPosition(cellCentre(column, row));
    return WayFinder(o, mask, walls);
  }
  int directionFrom(int column, int row) { return finderAt(column, row).GetDirectionToPlayer(); }
};

TEST_F(WayFinderTest, FieldCountsStepsFromTheHeroAndLeavesItsCellMarked) {
  load(kOpenField);
  WayFinder::FillTheMapWithDistancesToThePlayer();
  ASSERT_TRUE(WayFinder::shared().playersDistanceMap);
  EXPECT_EQ(fieldAt(5, 5), u'P');
  for (auto [c, r] : {std::pair{6, 5}, {4, 5}, {5, 4}, {5, 6}})
    EXPECT_EQ(fieldAt(c, r), u'a') << c << "," << r;
  EXPECT_EQ(fieldAt(7, 5), u'b');
  EXPECT_EQ(fieldAt(6, 6), u'b');
  EXPECT_EQ(fieldAt(1, 1), u'a' + 7);  // 4 + 4 steps away
  EXPECT_EQ(fieldAt(0, 0), u'+');      // walls stay as they are
}

TEST_F(WayFinderTest, TwoHeroesGiveEachCellItsDistanceToTheNearerOne) {
  load({
      "#########",  //
      "#P......#",  //
      "#.......#",  //
      "#......P#",  //
      "#########",  //
  });
  WayFinder::FillTheMapWithDistancesToThePlayer();
  EXPECT_EQ(fieldAt(4, 1), u'c');  // 3 from the left hero, 4 from the right one
  EXPECT_EQ(fieldAt(5, 3), u'b');  // 2 from the right hero
  EXPECT_EQ(fieldAt(4, 2), u'd');  // 4 from both
}

TEST_F(WayFinderTest, BombsAndBlocksAreBarriersAndAHeroOnItsBombStillStartsTheFill) {
  load({
      "#######",  //
      "#..B..#",  //
      "#..B..#",  //
      "#..B..#",  //
      "#######",  //
  });
  auto& hero = scene().instantiate(*engine::Resources::load("Test/Hero"), cellCentre(2, 2));
  GameMap::UpdateMap(cellCentre(2, 2), u'*');
  WayFinder::FillTheMapWithDistancesToThePlayer();
  EXPECT_EQ(fieldAt(2, 2), u'*');
  EXPECT_EQ(fieldAt(1, 2), u'a');
  EXPECT_EQ(fieldAt(4, 2), u'.');  // behind the blocks: unreachable
  // Next to the bomb, the way never leads onto it.
  EXPECT_EQ(directionFrom(1, 2), static_cast<int>(Directions::UP));
  EXPECT_EQ(directionFrom(2, 1), static_cast<int>(Directions::LEFT));
  (void)hero;
}

TEST_F(WayFinderTest, DirectionToTheHero) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int column, row;
    int expected;
  };
  const std::vector<Case> cases = {
      {"two steps right of the hero", kOpenField, 7, 5, static_cast<int>(Directions::LEFT)},
      {"next to the hero: into its cell", kOpenField, 6, 5, static_cast<int>(Directions::LEFT)},
      {"right and up both three steps away: RIGHT first", kOpenField, 3, 7,
       static_cast<int>(Directions::RIGHT)},
      {"walled off from every hero",
       {"#######",  //
        "#..#..#",  //
        "#P.#..#",  //
        "#######"},
       5,
       2,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneManager::reset();
    installSceneBuildList();
    WayFinder::ResetSharedState();
    heroes.clear();
    load(c.rows);
    EXPECT_EQ(directionFrom(c.column, c.row), c.expected);
  }
}

TEST_F(WayFinderTest, WithoutAnyHeroLeftThereIsNoWay) {
  load(kOpenField);
  EXPECT_EQ(directionFrom(7, 5), static_cast<int>(Directions::LEFT));
  scene().destroy(*heroes[0]);
  frame();
  WayFinder::FillTheMapWithDistancesToThePlayer();
  EXPECT_EQ(directionFrom(7, 5), -1);
}

TEST_F(WayFinderTest, TheFieldFollowsMapChangesWhileTheSubscriptionIsKept) {
  load(kOpenField);
  engine::rx::Subscription follow = WayFinder::followMapChanges();
  EXPECT_EQ(directionFrom(7, 5), static_cast<int>(Directions::LEFT));
  heroes[0]->transform().setPosition(cellCentre(7, 8));
  GameEventStream::setMapChangedStream();
  EXPECT_EQ(directionFrom(7, 5), static_cast<int>(Directions::DOWN));
  follow.dispose();
  heroes[0]->transform().setPosition(cellCentre(2, 5));
  GameEventStream::setMapChangedStream();
  EXPECT_EQ(directionFrom(7, 5), static_cast<int>(Directions::DOWN));  // kept as it was
}

// The way a walker takes when its draw says "head for a hero": it looks at the heroes as
// they are now, not as the field last saw them.
TEST_F(WayFinderTest, TheFreshRouteLeadsToWhereTheHeroesAreNow) {
  load(kOpenField);
  WayFinder finder = finderAt(7, 5);
  EXPECT_EQ(finder.GetDirectionToPlayer2(), static_cast<int>(Directions::LEFT));
  // No map change is announced: the fresh route still follows the hero.
  heroes[0]->transform().setPosition(cellCentre(7, 8));
  EXPECT_EQ(finder.GetDirectionToPlayer2(), static_cast<int>(Directions::DOWN));
  // A hero that came after the field was built counts too, and the nearer one wins.
  heroes.push_back(&scene().instantiate(*engine::Resources::load("Test/Hero"), cellCentre(9, 5)));
  EXPECT_EQ(finder.GetDirectionToPlayer2(), static_cast<int>(Directions::RIGHT));

  for (engine::GameObject* h : heroes) scene().destroy(*h);
  frame();
  EXPECT_EQ(finder.GetDirectionToPlayer2(), -1) << "no hero, no way";
}

TEST_F(WayFinderTest, FreeNeighboursSeeWallsAndBlocksAndAccumulateUntilCleared) {
  load({
      "#####",  //
      "#...#",  //
      "#.B.#",  //
      "#...#",  //
      "#####",  //
  });
  frame();  // the blocks' colliders take part from the first physics step
  WayFinder finder = finderAt(1, 2, layerMaskOf({"Block"}));
  EXPECT_TRUE(finder.IsEmptySpace());
  const std::array<bool, 5> upAndDown{true, false, true, false, false};
  EXPECT_EQ(finder.possibleDirections, upAndDown);  // the wall on the left, the block on the right
  EXPECT_TRUE(finder.IsCollisionOnPos(cellCentre(2, 2)));
  EXPECT_FALSE(finder.IsCollisionOnPos(cellCentre(3, 2)));

  // A second scan from another cell only adds.
  finder.m_object->transform().setPosition(cellCentre(2, 1));
  finder.IsEmptySpace();
  const std::array<bool, 5> added{true, true, true, true, false};
  EXPECT_EQ(finder.possibleDirections, added);
  finder.clearScan();
  EXPECT_EQ(finder.countFreeDirections(), 0);
}

}  // namespace
}  // namespace game::enemytest
