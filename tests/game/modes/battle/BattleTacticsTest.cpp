// SPDX-License-Identifier: GPL-3.0-or-later
// What a battle bot does at a cell centre, on boards drawn by hand: it leaves danger first,
// bombs an opponent it catches or shuts in (keeping a way out), takes a power-up close by,
// hunts the nearest opponent, digs towards opponents behind blocks, and does not stand
// about while an opponent can be reached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/modes/battle/BattleTactics.h"

namespace game {
namespace {

using planner::Cell;
using planner::kStay;

// Headings run clockwise from up. Up leads to the row drawn above, since Drawn gives the top row
// the largest y.
constexpr int kUp = 0, kRight = 1, kDown = 2, kLeft = 3;

// Rows top first; column c of row r is the cell (c, rows - 1 - r).
//   '#' wall   'B' block   '+' power-up   '1'..'4' a player (bot 1 decides)
struct Drawn {
  planner::Planner planner;
  BotSelf self;

  explicit Drawn(const std::vector<std::string>& rows) {
    planner::Board& b = planner.board();
    const int h = static_cast<int>(rows.size());
    b.reset({0, 0}, static_cast<int>(rows.front().size()), h);
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c) {
        const char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        // Flips the drawing so that y grows upwards: with five rows, row 3 becomes y = 1. The
        // cells written out in the tests use these flipped coordinates.
        const Cell cell{c, h - 1 - r};
        if (ch == '#') b.setWall(cell);
        if (ch == 'B') b.setBlock(cell);
        if (ch == '+') b.addPowerUp(cell);
        if (ch >= '1' && ch <= '4') {
          b.addPlayer({cell, ch - '0', 3.0f, false, cell, 0.0f});
          // The deciding bot is on the board as a player and is also described by self. A test
          // that assigns self.cell later moves self alone; player 1's entry on the board stays at
          // the drawn cell.
          if (ch == '1') self.cell = cell;
        }
      }
    self.number = 1;
  }
  BotChoice decide(BotLevel level = BotLevel::NORMAL, float dice = 0.0f) {
    // The analysis is redone on each call, so bombs a test adds after drawing are counted and
    // decide can be called again once the board or self has changed.
    planner.analyse();
    return tactics.decide(planner, self, level, dice);
  }
  BattleTactics tactics;
};

TEST(BattleTacticsTest, ABotInABlastsReachGetsOutFirst) {
  Drawn d({
      "#########",  //
      "#.......#",  //
      "#.#.#.#.#",  //
      "#...1..2#",  //
      "#########",  //
  });
  // The bot stands at {4, 1}, right beside this bomb, with walls above and below. Once staying and
  // left are ruled out, right is the one open way.
  d.planner.board().addBomb({{3, 1}, 1.0f, 2, 2});
  const BotChoice c = d.decide();
  EXPECT_EQ(c.goal, BotGoal::Escape);
  EXPECT_FALSE(c.layBomb) << "nothing here to trap";
  ASSERT_NE(c.heading, kStay);
  EXPECT_NE(c.heading, kLeft) << "towards the bomb";
}

TEST(BattleTacticsTest, ABotBombsAnOpponentInLineOnlyWhereItCanGetAway) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    bool lays;
  };
  // On the first board the bot at {1, 1} can climb to {1, 3} and turn to {2, 3}, leaving both its
  // row and its column. The second has three open cells in one line and no turning, so even an
  // opponent next door must not draw a bomb.
  for (const Case& c : std::vector<Case>{
           {"in line, a way out round the corner",
            {"########",  //
             "#..#####",  //
             "#.######",  //
             "#1.2...#",  //
             "########"},
            true},
           {"in line, the corridor all in reach",
            {"#####",  //
             "#12.#",  //
             "#####"},
            false},
       }) {
    SCOPED_TRACE(c.what);
    Drawn d(c.rows);
    const BotChoice choice = d.decide();
    EXPECT_EQ(choice.layBomb, c.lays);
    if (c.lays) {
      EXPECT_EQ(choice.goal, BotGoal::Attack);
      EXPECT_EQ(choice.heading, kUp) << "off the blast's line";
    }
  }
}

TEST(BattleTacticsTest, ABotTakesAPowerUpCloseByAndLeavesOneFarOff) {
  Drawn close({
      "#############",  //
      "#1.+........#",  //
      "#..........2#",  //
      "#############",  //
  });
  const BotChoice c = close.decide();
  EXPECT_EQ(c.goal, BotGoal::PowerUp);
  EXPECT_EQ(c.heading, kRight);

  // The power-up is ten steps away here instead of two. It lies on the way to player 2, so both
  // goals would head right and only the goal tells them apart.
  Drawn far({
      "####################",  //
      "#1.........+......2#",  //
      "####################",  //
  });
  EXPECT_EQ(far.decide().goal, BotGoal::Hunt);
}

TEST(BattleTacticsTest, ABotHuntsTheNearestOpponentItCanReach) {
  Drawn d({
      "###########",  //
      "#1.......2#",  //
      "#.#########",  //
      "#...3.....#",  //
      "###########",  //
  });
  // Player 3 is nearer by the ways that exist.
  const BotChoice c = d.decide();
  // Down two cells and right three makes 5 steps to player 3, against 8 along the top row to
  // player 2.
  EXPECT_EQ(c.goal, BotGoal::Hunt);
  EXPECT_EQ(c.heading, kDown);
}

TEST(BattleTacticsTest, ABotDigsTowardsOpponentsBehindBlocks) {
  Drawn d({
      "#########",  //
      "#1..B..2#",  //
      "#.#######",  //
      "#.......#",  //
      "#########",  //
  });
  BotChoice c = d.decide();
  EXPECT_EQ(c.goal, BotGoal::Dig);
  EXPECT_EQ(c.heading, kRight) << "to the block between them";
  // Puts the bot beside the block at {4, 3}. It can still get clear by going back to {1, 3} and
  // down the side passage.
  d.self.cell = {3, 3};
  c = d.decide();
  EXPECT_TRUE(c.layBomb) << "beside the block";
  EXPECT_EQ(c.goal, BotGoal::Dig);
}

TEST(BattleTacticsTest, ABotCutsOffAnOpponentsOnlyWayOut) {
  // Player 2, out of the bot's line, runs from a bomb about to go off; the bot's bomb would
  // cover the only way it could run to in time.
  Drawn d({
      "##########",  //
      "##.#######",  //
      "##.1######",  //
      "###.######",  //
      "###.######",  //
      "###..2...#",  //
      "##########",  //
  });
  d.planner.board().addBomb({{8, 1}, 2.4f, 5, 3});
  // From the bot at {3, 4} down to {3, 1}, where its shaft meets player 2's corridor, is three
  // cells, the same as this range.
  d.self.range = 3;
  const BotChoice c = d.decide();
  EXPECT_TRUE(c.layBomb);
  EXPECT_EQ(c.goal, BotGoal::Trap);
  EXPECT_EQ(c.heading, kLeft) << "its own way out";
  EXPECT_FALSE(d.decide(BotLevel::EASY).layBomb) << "Easy bombs only what is in line";
}

TEST(BattleTacticsTest, HardBombsACorridorAnOpponentIsComingAlong) {
  Drawn d({
      "############",  //
      "#.##########",  //
      "#1....2....#",  //
      "############",  //
  });
  // Player 2 at {6, 1} is four cells off, and the bot's way out is one step left, then up to {1,
  // 2}.
  d.self.cell = {2, 1};
  EXPECT_FALSE(d.decide(BotLevel::NORMAL).layBomb) << "out of reach for Normal";
  const BotChoice c = d.decide(BotLevel::HARD);
  EXPECT_TRUE(c.layBomb);
  EXPECT_EQ(c.goal, BotGoal::Trap);
}

TEST(BattleTacticsTest, ARemoteBombIsFiredWhenItCatchesAnOpponentAndSparesTheBot) {
  Drawn d({
      "#########",  //
      "#.......#",  //
      "#1#.#.#.#",  //
      "#...2...#",  //
      "#########",  //
  });
  d.planner.board().addBomb({{2, 1}, 0.3f, 2, 1, true});
  d.self.remote = true;
  d.self.remoteBomb = 0;
  // The bot now shares neither row nor column with the bomb at {2, 1}, while player 2 at {4, 1} is
  // two cells along its row. In the second drawing that distance is five.
  d.self.cell = {1, 3};
  EXPECT_TRUE(d.decide(BotLevel::HARD).fireRemote);
  Drawn away({
      "#########",  //
      "#.......#",  //
      "#1#.#.#.#",  //
      "#......2#",  //
      "#########",  //
  });
  away.planner.board().addBomb({{2, 1}, 0.3f, 2, 1, true});
  away.self.remote = true;
  away.self.remoteBomb = 0;
  away.self.cell = {1, 3};
  EXPECT_FALSE(away.decide(BotLevel::HARD).fireRemote) << "nobody in its reach";
}

TEST(BattleTacticsTest, ABotNeverStandsStillWhileAnOpponentCanBeReached) {
  for (const std::vector<std::string>& rows : std::vector<std::vector<std::string>>{
           {"###########",  //
            "#1........#",  //
            "#.#.#.#.#.#",  //
            "#........2#",  //
            "###########"},
           {"#######",  //
            "#1B.B2#",  //
            "#.#.#.#",  //
            "#.....#",  //
            "#######"},
           {"#########",  //
            "#1.#....#",  //
            "#..#.#..#",  //
            "#......2#",  //
            "#########"},
       }) {
    Drawn d(rows);
    const BotChoice c = d.decide();
    // Either answer counts as acting: on the second board the bot starts next to a block and may
    // bomb it instead of walking.
    EXPECT_TRUE(c.heading != kStay || c.layBomb) << rows[1] << ": " << botGoalName(c.goal);
  }
}

}  // namespace
}  // namespace game
