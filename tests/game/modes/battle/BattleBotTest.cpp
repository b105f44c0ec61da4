// SPDX-License-Identifier: GPL-3.0-or-later
// The battle bot in small scenes: it is never where any bomb's blast burns, gets out of its
// own bomb's reach, lays no bomb it cannot escape; and the list of dangerous cells holds exactly the
// reach of the bot bombs still on the field.
#include <algorithm>

#include "engine/core/Resources.h"
#include "game/modes/battle/BattleTestLevel.h"
#include "game/world/WorldTemplates.h"

namespace game::battletest {
namespace {

int bombsOnField(engine::Scene& s) {
  int n = 0;
  for (auto* o : s.findGameObjectsWithTag("Bomb"))
    if (o->getComponent<Bomb>()) ++n;
  for (auto* o : s.findGameObjectsWithTag("Explosion"))
    if (o->getComponent<Bomb>()) ++n;
  return n;
}

// The idle hero in these scenes is something to go for, nothing more.
TEST_F(BotLevelTest, ABotIsNeverInAnyonesBlastAndThenGoesOn) {
  load({"#########",  //
        "#2.....H#",  //
        "#########"});
  // Nobody's bomb in the corridor, its reach one cell either side: the bot may come close,
  // but is out of the reach while the blast burns.
  auto& o = scene().instantiate(*engine::Resources::load("Bomb"), cellCentre(4, 1));
  auto* bomb = o.getComponent<Bomb>();
  bomb->explosionRange = 1;
  bomb->walls = walls;
  engine::ObjectRef laid(o);
  float furthest = bot().transform().position().x;
  while (laid.get()) {
    frame();
    furthest = std::max(furthest, bot().transform().position().x);
    if (laid.get() && laid->tag == "Explosion") {
      EXPECT_LT(bot().transform().position().x, cellCentre(3, 1).x - 0.9f) << "in the blast";
    }
  }
  EXPECT_GT(furthest, cellCentre(1, 1).x) << "it comes closer";
  EXPECT_FALSE(bot().isDead());
  // With the way clear it goes on, and bombs the hero from where it can still get away.
  engine::ObjectRef hero(heroes[0]->gameObject());
  EXPECT_TRUE(runUntil([&] { return !hero.get(); }, 900)) << "the hero is caught";
  EXPECT_EQ(count("bot_bomb_laid"), 1);
  EXPECT_FALSE(bot().isDead());
}

TEST_F(BotLevelTest, ABotGetsOutOfItsOwnBombsReachAndLivesThroughTheBlast) {
  // The block shuts the hero in: the bot breaks it from beside it, where the only way out
  // runs down the corridor, past the bomb's reach of two cells.
  load({"######",  //
        "#2BH##",  //
        "#.####",  //
        "#.####",  //
        "#..###",  //
        "######"});
  ASSERT_TRUE(runUntil([&] { return bombsOnField(scene()) == 1; }, 60)) << "it lays a bomb by the block";
  const std::vector<engine::Vec2> reach{cellCentre(1, 1), cellCentre(1, 2), cellCentre(1, 3)};
  EXPECT_EQ(Bomb::dangerousCells(scene()), reach) << "its bombs still list their reach";
  engine::ObjectRef bomb(scene().findWithTag("Bomb"));

  ASSERT_TRUE(runUntil([&] { return !bomb.get() || bomb->tag == "Explosion"; }, 300)) << "the bomb goes off";
  EXPECT_TRUE(std::find(reach.begin(), reach.end(), cellOf(bot())) == reach.end())
      << "out of reach when it goes off";
  ASSERT_TRUE(runUntil([&] { return !bomb.get(); }, 300));
  frames(30);
  EXPECT_FALSE(bot().isDead());
  EXPECT_EQ(scene().findWithTag("Destructible Block"), nullptr) << "the block is broken";
  EXPECT_TRUE(Bomb::dangerousCells(scene()).empty()) << "the bomb took its cells with it";
}

TEST_F(BotLevelTest, ABotLaysNoBombItCouldNotEscape) {
  // Every cell it could reach lies within two cells of the block's neighbour.
  load({"#####",  //
        "#2BH#",  //
        "#.###",  //
        "#####"});
  frames(300);
  EXPECT_EQ(bombsOnField(scene()), 0);
  EXPECT_FALSE(bot().isDead());
}

TEST_F(BotLevelTest, AFirePowerUpBesideABombSetsNothingOff) {
  load({"#####",  //
        "#...#",  //
        "#####"});
  scene().instantiate(*engine::Resources::load(boostTemplatePath(PowerUpKind::Fire)), cellCentre(2, 1));
  auto& bomb = *scene().instantiate(*engine::Resources::load("Bomb"), cellCentre(1, 1)).getComponent<Bomb>();
  bomb.explosionRange = 1;
  bomb.walls = walls;
  frames(60);
  EXPECT_FALSE(bomb.hasExploded()) << "only fireballs named \"Fire\" set bombs off";
}

// The list holds each bot bomb's own run: removing one bomb takes exactly its cells, also
// when an earlier bomb's arm already lists the removed bomb's cell.
TEST_F(BotLevelTest, EachBombTakesExactlyItsOwnCellsOffTheList) {
  load({"########",  //
        "#......#",  //
        "########"});
  auto lay = [&](int column, int range) -> Bomb& {
    auto& o = scene().instantiate(*engine::Resources::load("Bomb"), cellCentre(column, 1));
    auto* b = o.getComponent<Bomb>();
    b->explosionRange = range;
    b->walls = walls;
    b->CheckBattleMode();
    return *b;
  };
  Bomb& first = lay(2, 2);
  const std::vector<engine::Vec2> firstRun{cellCentre(2, 1), cellCentre(3, 1), cellCentre(1, 1),
                                           cellCentre(4, 1)};
  ASSERT_EQ(Bomb::dangerousCells(scene()), firstRun);
  Bomb& second = lay(4, 1);  // its own cell is the first bomb's arm end
  ASSERT_EQ(Bomb::dangerousCells(scene()).size(), firstRun.size() + 3);

  scene().destroy(second.gameObject());
  frame();
  EXPECT_EQ(Bomb::dangerousCells(scene()), firstRun);
  scene().destroy(first.gameObject());
  frame();
  EXPECT_TRUE(Bomb::dangerousCells(scene()).empty());
}

}  // namespace
}  // namespace game::battletest
