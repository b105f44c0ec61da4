// SPDX-License-Identifier: GPL-3.0-or-later
// Bombs: planting and the bomb slots, the arms of a blast, chain reactions, remote control.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerTestLevel.h"
#include "engine/animation/Animator.h"
#include "game/persistence/Save.h"
#include "game/world/WorldTemplates.h"

namespace game::playertest {
namespace {

using engine::Key;
using engine::Vec2;
using Pieces = std::vector<std::pair<Vec2, bool>>;

// Drives bombs through drawn levels and checks slots, blast arms, chains, remote firing and what a
// blast reaches. A test loads a field, plants through the hero or puts a bomb down with placeBomb,
// then either calls BombExplosion directly or lets the countdown run, and reads the outcome from
// the recorded events, the grid, the slots or a probe. Cells are given as (column, row) with rows
// counted from the top, so the hero here starts on (5, 4), while the offsets of blast pieces have
// y pointing up. Templates must be registered before they are loaded, and saved records written
// before the level is.
const std::vector<std::string> kOpenField = {
    "###########",  //
    "#.........#",  //
    "#.........#",  //
    "#.........#",  //
    "#....P....#",  //
    "#.........#",  //
    "#.........#",  //
    "#.........#",  //
    "###########",  //
};

// Orders pieces by x, then y, so that a comparison doesn't depend on the order in which the arms
// were built. The end flag is left out of the ordering, which is enough as long as no two pieces
// share an offset.
Pieces sorted(Pieces p) {
  std::sort(p.begin(), p.end(), [](auto& a, auto& b) {
    return a.first.x != b.first.x ? a.first.x < b.first.x : a.first.y < b.first.y;
  });
  return p;
}

class BombTest : public PlayerLevelTest {};

TEST_F(BombTest, SpaceCentresABombOnTheHerosCellMarksTheGridAndOneSlotAllowsOneBombAtATime) {
  load(kOpenField);
  frame({Key::Space}, {});
  frame({}, {Key::Space});
  ASSERT_EQ(hero->myBombs.size(), 1u);
  engine::GameObject* first = hero->myBombs[0].alive();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().position(), cellCentre(5, 4));
  EXPECT_EQ(GameMap::active().map(GameMap::WorldToMapPosition(cellCentre(5, 4)).x,
                                  GameMap::WorldToMapPosition(cellCentre(5, 4)).y),
            u'*');
  ASSERT_EQ(count("bomb_planted"), 1);
  EXPECT_EQ(events.back()["player"], 1);

  // The only slot is taken while the bomb ticks, wherever the hero stands.
  hero->transform().setPosition(cellCentre(2, 2) + Vec2{0, Player::kFootOffset});
  frame();
  hero->PlantTheBomb();
  EXPECT_EQ(count("bomb_planted"), 1);

  // Once it has gone off the slot is free again, although its blast still shows.
  first->getComponent<Bomb>()->BombExplosion();
  hero->PlantTheBomb();
  EXPECT_EQ(count("bomb_planted"), 2);
  EXPECT_NE(hero->myBombs[0].alive(), first);
}

TEST_F(BombTest, TwoRequestsOnOneCellPlantOneBombEvenWithTwoFreeSlots) {
  load(kOpenField);
  hero->numberOfBombs = 2;
  // The slot list has to grow along with the number of bombs. With a second slot free, only the
  // bomb already lying on the cell can stop the second request.
  hero->myBombs.resize(2);
  hero->PlantTheBomb();
  hero->PlantTheBomb();
  EXPECT_EQ(count("bomb_planted"), 1);
  EXPECT_EQ(scene().findGameObjectsWithTag("Bomb").size(), 1u);
}

TEST_F(BombTest, ArmsCoverTheFreeCellsBeforeWallsAndBlocksAndEndWithAnEndPieceOnlyAtFullRange) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int range;
    Pieces expected;
  };
  // Each expected pair is a piece's offset from the bomb and whether it is an end piece. In the
  // second case range 3 is cut on all sides: two cells left, one right, two up and one down, so no
  // arm gets an end piece.
  const Case cases[] = {
      {"range 2 in the open: a middle and an end piece each way",
       {"#########", "#.......#", "#.......#", "#...o...#", "#.......#", "#.......#", "#########"},
       2,
       {{{-2, 0}, true},
        {{-1, 0}, false},
        {{0, -2}, true},
        {{0, -1}, false},
        {{0, 1}, false},
        {{0, 2}, true},
        {{1, 0}, false},
        {{2, 0}, true}}},
      {"range 3, a wall two cells right: one middle piece on that side",
       {"#########", "#...#...#", "#.......#", "#..o.#..#", "#.......#", "#########"},
       3,
       {{{-2, 0}, false},
        {{-1, 0}, false},
        {{0, -1}, false},
        {{0, 1}, false},
        {{0, 2}, false},
        {{1, 0}, false}}},
      {"range 1, a block above: nothing above",
       {"#######", "#.....#", "#..B..#", "#..o..#", "#.....#", "#######"},
       1,
       {{{-1, 0}, true}, {{0, -1}, true}, {{1, 0}, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Runs the fixture's own teardown and setup again, so that each case starts without the level
    // and bombs of the one before.
    TearDown();
    SetUp();
    std::vector<std::string> rows = c.rows;
    int column = 0, row = 0;
    // Finds the bomb's cell and turns its 'o' into plain floor before the level is loaded; the
    // bomb itself is placed afterwards by column and row.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      if (auto at = rows[static_cast<std::size_t>(r)].find('o'); at != std::string::npos) {
        column = static_cast<int>(at);
        row = r;
        rows[static_cast<std::size_t>(r)][at] = '.';
      }
    load(rows);
    Bomb& bomb = placeBomb(column, row, c.range);
    frame();
    bomb.BombExplosion();
    EXPECT_EQ(bomb.gameObject().tag, "Explosion");
    EXPECT_EQ(sorted(pieces(bomb)), sorted(c.expected));
    frames(3);
    // A block gets no piece on its own cell, yet the blast must still reach it, as with the block
    // above in the third case. Levels without blocks skip this loop.
    for (auto* block : blocks) EXPECT_TRUE(block->getComponent<BlastProbe>()->reached);
  }
}

TEST_F(BombTest, ABlastSetsOffBombsInItsRowOrColumnAfterAShortDelayButNotDiagonalNeighbours) {
  load(kOpenField);
  Bomb& first = placeBomb(3, 2, 2);
  Bomb& inRow = placeBomb(1, 2, 1);         // cuts the left arm short and touches its last piece
  Bomb& remote = placeBomb(3, 4, 1, true);  // the same below
  // It also lies right beside the arm pieces on (4, 2) and (3, 1), so it would go off if a piece
  // reached out sideways. The two chained bombs have range 1 and don't get near it.
  Bomb& diagonal = placeBomb(4, 1, 1);      // touches the exploded bomb only at a corner
  frame();
  first.BombExplosion();
  frame();
  EXPECT_FALSE(inRow.hasExploded()) << "the chain waits a moment";
  seconds(0.1f);
  EXPECT_TRUE(inRow.hasExploded());
  EXPECT_TRUE(remote.hasExploded()) << "a remote-controlled bomb goes off in a chain too";
  EXPECT_FALSE(diagonal.hasExploded());
  EXPECT_EQ(count("bomb_exploded"), 3);
}

TEST_F(BombTest, ARemoteControlledBombWaitsForZAndOnePressFiresTheOldest) {
  PlayerData record = Save::getSave("single/player1");
  record.isBombControl = true;
  record.numberOfBombs = 2;
  // The record has to be stored before load, since the hero takes his bomb control and number of
  // bombs from it when the level starts.
  Save::setSave("single/player1", record);
  load(kOpenField);
  ASSERT_TRUE(hero->isBombControl);
  hero->PlantTheBomb();
  engine::GameObject* older = hero->myBombs[0].alive();
  hero->transform().setPosition(cellCentre(2, 2) + Vec2{0, Player::kFootOffset});
  frame();
  hero->PlantTheBomb();
  engine::GameObject* newer = hero->myBombs[1].alive();
  ASSERT_TRUE(older && newer);
  EXPECT_TRUE(older->getComponent<Bomb>()->isControlBomb);

  // Well past the roughly two and a half seconds after which an ordinary bomb goes off, so a
  // countdown still running would show here.
  seconds(4.0f);
  EXPECT_FALSE(older->getComponent<Bomb>()->hasExploded()) << "no countdown";
  frame({Key::Z}, {});
  frame({}, {Key::Z});
  EXPECT_TRUE(older->getComponent<Bomb>()->hasExploded());
  EXPECT_FALSE(newer->getComponent<Bomb>()->hasExploded());
}

TEST_F(BombTest, TheCountdownStopsWhilePausedAndTheEndOfTheBlastRemovesTheBombAndFreesItsCell) {
  load(kOpenField);
  Bomb& bomb = placeBomb(2, 2, 1);
  engine::ObjectRef ref(bomb.gameObject());
  seconds(1.0f);
  GameStateStream::setState(GameState::PAUSE);
  seconds(3.0f);
  EXPECT_FALSE(bomb.hasExploded());
  GameStateStream::setState(GameState::GAMEPLAY);
  // Only time in play counts: 1.0 s before the pause and 1.4 s after it make 2.4 s, still too
  // early, and 0.2 s more make 2.6 s, by which the bomb has gone off. Had the 3 s of pause
  // counted, it would have exploded long before.
  seconds(1.4f);
  EXPECT_FALSE(bomb.hasExploded());
  seconds(0.2f);
  ASSERT_NE(ref.get(), nullptr);
  EXPECT_TRUE(bomb.hasExploded());
  seconds(1.0f);
  // From here on only the ObjectRef may be asked, because the bomb reference points to a removed
  // object.
  EXPECT_EQ(ref.get(), nullptr);
  const auto cell = GameMap::WorldToMapPosition(cellCentre(2, 2));
  EXPECT_EQ(GameMap::active().map(cell.x, cell.y), u'.');
}

TEST_F(BombTest, TheHerosBlastBreaksACampaignBlockThatCutsAnArmShortButNotOnesBesideOrPastTheArm) {
  registerWorldTemplates();
  load(kOpenField);
  auto& brick = *engine::Resources::load(blockTemplatePath(DestructibleBlock::SpriteType::Brick));
  engine::ObjectRef inLine(scene().instantiate(brick, cellCentre(5, 2)));        // two cells up
  engine::ObjectRef pastTheEnd(scene().instantiate(brick, cellCentre(2, 4)));    // three cells left
  engine::ObjectRef besideMiddle(scene().instantiate(brick, cellCentre(6, 5)));  // right of the middle piece
  // The bomb lies on (5, 4) with range 2, so the lower arm has its middle piece on (5, 5) and its
  // end piece on (5, 6). Both bricks beside it share an edge with a piece without being in its
  // cell.
  engine::ObjectRef besideEnd(scene().instantiate(brick, cellCentre(4, 6)));     // left of the end piece
  hero->explosionRange = 2;
  hero->PlantTheBomb();
  // Long enough for the countdown, the blast and the removal of the broken brick.
  seconds(4.0f);
  EXPECT_EQ(count("bomb_exploded"), 1);
  EXPECT_EQ(inLine.get(), nullptr) << "broken and removed";
  EXPECT_NE(pastTheEnd.get(), nullptr);
  EXPECT_NE(besideMiddle.get(), nullptr);
  EXPECT_NE(besideEnd.get(), nullptr);
}

TEST_F(BombTest, ABlastTouchesWhatLiesWithinItsRangeAndNothingPastIt) {
  // Blocks, bombs, power-ups and the portal all fill their cell, so an arm's last piece
  // must not reach across into the next one. The power-up and the portal carry a probe:
  // what they then do is their own business; here it is only whether the blast gets there.
  struct Case {
    const char* what;
    int range;
    int distance;
    bool reached;
  };
  const Case cases[] = {
      {"range 1, two cells away", 1, 2, false},
      {"range 2, two cells away", 2, 2, true},
      {"range 2, three cells away", 2, 3, false},
      {"range 3, three cells away", 3, 3, true},
  };
  const std::vector<std::string> field = {
      "###########",  //
      "#.........#",  //
      "#.........#",  //
      "#.........#",  //
      "#.........#",  //
      "#.........#",  //
      "#.........#",  //
      "#P........#",  //
      "###########",  //
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // Emptied so that the block_broken count below covers this case alone.
    events.clear();
    registerWorldTemplates();
    load(field);
    // The four targets stand at the same distance, one on each side of (5, 4): block above, bomb
    // right, power-up below, portal left. Distance 3 still fits, with rows 1 to 7 and columns 2 to
    // 8 inside the walls, and the hero in the corner is off both lines.
    const int d = c.distance;
    auto& brick = *engine::Resources::load(blockTemplatePath(DestructibleBlock::SpriteType::Brick));
    scene().instantiate(brick, cellCentre(5, 4 - d));
    // Range 1 keeps this bomb's own blast, if the chain sets it off, away from the other three
    // targets, so what they report comes from the bomb in the middle.
    Bomb& other = placeBomb(5 + d, 4, 1);
    engine::GameObject& powerUp = scene().instantiate(
        *engine::Resources::load(boostTemplatePath(PowerUpKind::Fire)), cellCentre(5, 4 + d));
    engine::GameObject& portal =
        scene().instantiate(*engine::Resources::load(std::string(kPortalTemplate)), cellCentre(5 - d, 4));
    auto& powerUpProbe = powerUp.addComponent<BlastProbe>();
    auto& portalProbe = portal.addComponent<BlastProbe>();
    Bomb& bomb = placeBomb(5, 4, c.range);
    frame();
    bomb.BombExplosion();
    seconds(0.1f);  // the chain's short delay
    EXPECT_EQ(count("block_broken"), c.reached ? 1 : 0) << "block";
    EXPECT_EQ(other.hasExploded(), c.reached) << "bomb";
    EXPECT_EQ(powerUpProbe.reached, c.reached) << "power-up";
    EXPECT_EQ(portalProbe.reached, c.reached) << "portal";
  }
}

}  // namespace
}  // namespace game::playertest
