// SPDX-License-Identifier: GPL-3.0-or-later
// The planner's questions on boards drawn by hand: where and when blasts burn (chains
// too), the safe ways, the way out of blasts, the bomb rule and traps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/planner/Planner.h"

namespace game::planner {
namespace {

// Rows top first; column c of row r is the cell (c, rows - 1 - r).
//   '#' wall   'B' block   anything else floor
void draw(Board& board, const std::vector<std::string>& rows) {
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows.front().size());
  board.reset({0, 0}, w, h);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (ch == '#') board.setWall({c, h - 1 - r});
      if (ch == 'B') board.setBlock({c, h - 1 - r});
    }
}

// Where a drawn character is.
Cell find(const std::vector<std::string>& rows, char wanted) {
  const int h = static_cast<int>(rows.size());
  for (int r = 0; r < h; ++r) {
    const auto c = rows[static_cast<std::size_t>(r)].find(wanted);
    if (c != std::string::npos) return {static_cast<int>(c), h - 1 - r};
  }
  ADD_FAILURE() << "no '" << wanted << "' drawn";
  return {};
}

constexpr int kUp = 0, kRight = 1, kDown = 2, kLeft = 3;

const std::vector<std::string> kOpen = {
    "#########",  //
    "#.......#",  //
    "#.......#",  //
    "#...o...#",  //
    "#.......#",  //
    "#.......#",  //
    "#########",  //
};

TEST(BlastShapeTest, ArmsStopBeforeWallsBlocksAndBombsAndNameTheBlocksTheyBreak) {
  const std::vector<std::string> rows = {
      "#######",  //
      "#..B..#",  //
      "#..o..#",  //
      "#.....#",  //
      "#######",  //
  };
  Board board;
  draw(board, rows);
  const Cell o = find(rows, 'o');
  board.addBomb({{o.x - 2, o.y}, 9.0f, 1});  // lies in the left arm's way
  BlastShape s;
  s.trace(board, o, 3);
  // Own cell; up: the block at once; right: two cells to the wall; down: one; left: one
  // cell before the other bomb.
  EXPECT_EQ(s.count, 1 + 0 + 2 + 1 + 1);
  EXPECT_TRUE(s.covers(o));
  EXPECT_TRUE(s.covers({o.x + 2, o.y}));
  EXPECT_FALSE(s.covers({o.x + 3, o.y})) << "the wall";
  EXPECT_TRUE(s.covers({o.x - 1, o.y}));
  EXPECT_FALSE(s.covers({o.x - 2, o.y})) << "the other bomb's cell";
  ASSERT_EQ(s.blockCount, 1);
  EXPECT_EQ(s.blocks[0], (Cell{o.x, o.y + 1}));
}

TEST(DangerMapTest, EachBlastBurnsItsCrossFromItsFuseForABlastsLife) {
  Board board;
  draw(board, kOpen);
  const Cell o = find(kOpen, 'o');
  board.addBomb({o, 2.0f, 2});
  board.addBlast({{1, 1}, 0.3f});
  DangerMap d;
  d.build(board, {0.5f, 0.03f});
  EXPECT_FALSE(d.clear(o, 2.1f, 2.2f));
  EXPECT_FALSE(d.clear({o.x, o.y + 2}, 2.4f, 2.45f));
  EXPECT_TRUE(d.clear({o.x, o.y + 2}, 0.0f, 1.99f)) << "nothing before the fuse ends";
  EXPECT_TRUE(d.clearFrom({o.x, o.y + 2}, 2.5f)) << "over after the blast's life";
  EXPECT_TRUE(d.clearFrom({o.x + 1, o.y + 1}, 0.0f)) << "off the cross";
  EXPECT_FALSE(d.clear({1, 1}, 0.0f, 0.1f)) << "a blast burning now";
  EXPECT_TRUE(d.clearFrom({1, 1}, 0.3f));
  EXPECT_FLOAT_EQ(d.lastEnd(), 2.5f);
}

TEST(DangerMapTest, ABlastSetsOffEveryBombItTouchesAndThoseTheirs) {
  struct Case {
    const char* what;
    Cell second;
    bool chained;
  };
  Board board;
  draw(board, kOpen);
  const Cell o = find(kOpen, 'o');
  for (const Case& c : std::vector<Case>{
           {"beyond the arm's end, in line", {o.x + 3, o.y}, true},
           {"in the arm's way", {o.x + 1, o.y}, true},
           {"beside an arm", {o.x + 1, o.y + 1}, true},
           {"diagonally beyond an arm's end", {o.x + 2, o.y + 2}, false},
       }) {
    SCOPED_TRACE(c.what);
    draw(board, kOpen);
    board.addBomb({o, 1.0f, 2});
    board.addBomb({c.second, 4.0f, 1});
    DangerMap d;
    d.build(board, {0.5f, 0.03f});
    EXPECT_FLOAT_EQ(d.explosionTime(1), c.chained ? 1.03f : 4.0f);
  }
  // A chain of three, and a blast burning now that starts one.
  draw(board, kOpen);
  board.addBomb({{1, 1}, 3.0f, 1});
  board.addBomb({{3, 1}, 6.0f, 1});
  board.addBomb({{5, 1}, 9.0f, 1});
  board.addBlast({{1, 2}, 0.2f});
  DangerMap d;
  d.build(board, {0.5f, 0.03f});
  EXPECT_FLOAT_EQ(d.explosionTime(0), 0.03f);
  EXPECT_FLOAT_EQ(d.explosionTime(1), 0.06f);
  EXPECT_NEAR(d.explosionTime(2), 0.09f, 1e-6f);
}

TEST(RouteSearchTest, StepsAndFirstHeadingsGoRoundWallsAndBurningCells) {
  const std::vector<std::string> rows = {
      "#######",  //
      "#s#.#t#",  //
      "#.#.#.#",  //
      "#.....#",  //
      "#######",  //
  };
  Board board;
  draw(board, rows);
  const Cell s = find(rows, 's'), t = find(rows, 't');
  RouteSearch r;
  r.run(board, nullptr, {s, 0.25f});
  EXPECT_EQ(r.steps(s), 0);
  EXPECT_EQ(r.steps(t), 8);
  EXPECT_EQ(r.firstHeading(t), kDown);
  EXPECT_FALSE(r.reached({2, 3})) << "a wall";
  Cell nearest{};
  ASSERT_TRUE(r.nearest([&](Cell c) { return c.x == 5; }, nearest));
  EXPECT_EQ(nearest, (Cell{5, 1}));

  // A blast burning for a long while on the bottom row's gap: no safe way through it.
  board.addBlast({{3, 1}, 5.0f});
  DangerMap d;
  d.build(board);
  r.run(board, &d, {s, 0.25f});
  EXPECT_FALSE(r.reached(t));
  EXPECT_TRUE(r.reached({2, 1}));
}

TEST(EscapeSearchTest, TheWayOutOfEveryBlastComing) {
  Board board;
  DangerMap d;
  EscapeSearch search;

  // Safe where it stands: stay.
  draw(board, kOpen);
  const Cell o = find(kOpen, 'o');
  board.addBomb({{1, 1}, 1.0f, 1});
  d.build(board);
  Escape e = search.run(board, d, {o, 0.25f});
  EXPECT_TRUE(e.found);
  EXPECT_EQ(e.firstHeading, kStay);

  // On a bomb in the open: one step aside the cross, a corner away, is enough.
  draw(board, kOpen);
  board.addBomb({o, 2.0f, 2});
  d.build(board);
  e = search.run(board, d, {o, 0.25f});
  ASSERT_TRUE(e.found);
  EXPECT_NE(e.firstHeading, kStay);
  EXPECT_EQ(manhattan(e.refuge, o), 2);
  EXPECT_FALSE(e.refuge.x == o.x || e.refuge.y == o.y);

  // A dead end the blast fills: no way out.
  const std::vector<std::string> pocket = {
      "#####",  //
      "#w..#",  //
      "#####",  //
  };
  draw(board, pocket);
  board.addBomb({{3, 1}, 1.0f, 3});
  d.build(board);
  EXPECT_FALSE(search.run(board, d, {find(pocket, 'w'), 0.25f}).found);

  // The only way out leads through a cell that burns now: wait, then go.
  const std::vector<std::string> corridor = {
      "#########",  //
      "#.w.....#",  //
      "#########",  //
  };
  draw(board, corridor);
  const Cell w = find(corridor, 'w');
  board.addBomb({{1, 1}, 1.2f, 1});
  board.addBlast({{3, 1}, 0.3f});
  d.build(board);
  e = search.run(board, d, {w, 0.25f});
  ASSERT_TRUE(e.found);
  EXPECT_EQ(e.firstHeading, kStay);
  EXPECT_GT(e.refuge.x, w.x);
  // A walker too slow to get out before the fuse ends has none.
  EXPECT_FALSE(search.run(board, d, {w, 2.0f}).found);
  // And one that reacts too late neither.
  EXPECT_FALSE(search.run(board, d, {w, 0.25f, 1.1f}).found);
}

TEST(PlannerTest, TheBombRuleLaysOnlyWhereAWayOutStaysOpen) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    bool allowed;
  };
  for (const Case& c : std::vector<Case>{
           {"a corridor the blast does not fill",
            {"#######",  //
             "#w....#",  //
             "#######"},
            true},
           {"a corridor the blast fills",
            {"#####",  //
             "#w..#",  //
             "#####"},
            false},
           {"a dead end with a corner beside it",
            {"#####",  //
             "#w..#",  //
             "###.#",  //
             "#####"},
            true},
       }) {
    SCOPED_TRACE(c.what);
    Planner p;
    draw(p.board(), c.rows);
    p.analyse();
    const Cell w = find(c.rows, 'w');
    Escape e;
    EXPECT_EQ(p.mayLay({w, 2.5f, 2}, {w, 1.0f / 3.0f}, &e), c.allowed);
    if (c.allowed) {
      EXPECT_EQ(e.firstHeading, kRight);
    }
    EXPECT_TRUE(p.board().bombs().empty()) << "the imagined bomb is taken back";
  }
}

TEST(PlannerTest, TheBombRuleCountsEveryBombOnTheBoard) {
  // Alone, a bomb at the left end leaves the cells on the right to hide in; a bomb already
  // lying at the right end whose blast runs the corridor's length leaves none.
  const std::vector<std::string> rows = {
      "########",  //
      "#w.....#",  //
      "########",  //
  };
  Planner p;
  draw(p.board(), rows);
  p.analyse();
  const Cell w = find(rows, 'w');
  EXPECT_TRUE(p.mayLay({w, 2.5f, 2}, {w, 0.25f}));
  p.board().addBomb({{6, 1}, 5.0f, 5});
  p.analyse();
  EXPECT_FALSE(p.mayLay({w, 2.5f, 2}, {w, 0.25f}));
  EXPECT_FALSE(p.mayLay({{6, 1}, 2.5f, 1}, {{6, 1}, 0.25f})) << "nothing is laid on a bomb";
}

TEST(PlannerTest, ABombAtTheMouthOfADeadEndTrapsWhoeverIsInIt) {
  const std::vector<std::string> rows = {
      "#########",  //
      "#t..m...#",  //
      "#####.###",  //
      "#.......#",  //
      "#########",  //
  };
  Planner p;
  draw(p.board(), rows);
  p.analyse();
  const Cell t = find(rows, 't'), m = find(rows, 'm');
  EXPECT_TRUE(p.wouldTrap({m, 2.5f, 3}, {t, 0.25f}));
  EXPECT_FALSE(p.wouldTrap({m, 2.5f, 1}, {t, 0.25f})) << "a short blast leaves it room";
  EXPECT_FALSE(p.wouldTrap({m, 2.5f, 3}, {{3, 1}, 0.25f})) << "in the open below";
}

TEST(DigFieldTest, BlocksCostMoreThanFloorAndWallsAreNeverCrossed) {
  const std::vector<std::string> rows = {
      "#######",  //
      "#s.B.t#",  //
      "#.###.#",  //
      "#.....#",  //
      "#######",  //
  };
  Board board;
  draw(board, rows);
  DigField f;
  f.run(board, {find(rows, 't')}, 4);
  const Cell s = find(rows, 's');
  EXPECT_EQ(f.cost(s), 1 + 4 + 1 + 1) << "through the block";
  f.run(board, {find(rows, 't')}, 10);
  EXPECT_EQ(f.cost(s), 8) << "round it";
  EXPECT_EQ(f.cost({3, 2}), DigField::kNoWay);
}

}  // namespace
}  // namespace game::planner
