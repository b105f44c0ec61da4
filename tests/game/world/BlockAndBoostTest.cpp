// SPDX-License-Identifier: GPL-3.0-or-later
// Breakable blocks and power-ups: a blast breaking a block reveals what it hides, the
// revealing blast spares the power-up and the next one burns it, the hint after the
// enemies, and what each kind of power-up does to the hero who walks into it (or why it
// stays where it is).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/rx/Subscription.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/PlayerSaves.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "game/player/HeroPowerUps.h"
#include "game/streams/GameEventStream.h"
#include "game/world/BoostScript.h"
#include "game/world/DestructibleBlock.h"
#include "game/world/WorldSceneTest.h"

namespace game {
namespace {

using worldscene::cellCentre;
using worldscene::PopUp;
using worldscene::WorldSceneTest;

// One open row, columns 1 to 7 of row 1, walled in on all sides, so a blast can spread only to the
// left and right. Columns and rows given to the helpers count from the top left character.
const std::vector<std::string> kCorridor{
    "#########",
    "#.......#",
    "#########",
};

class BlockTest : public WorldSceneTest {
 protected:
  // Puts a brick block on a cell and gives it the content to hide; null makes a plain block. The
  // nudge shifts it off the cell centre, for tests that need a block out of line with a blast.
  DestructibleBlock& placeBlock(int column, int row, const engine::GameObject* content,
                                engine::Vec2 nudge = {}) {
    auto& o = spawn(blockTemplatePath(DestructibleBlock::SpriteType::Brick), cellCentre(column, row) + nudge);
    auto* block = o.getComponent<DestructibleBlock>();
    // The cast is there because content is held as const here while setBoost takes a plain
    // pointer.
    block->setBoost(const_cast<engine::GameObject*>(content));
    return *block;
  }
  void explodeNow(Bomb& bomb) {
    frame();  // the bomb starts
    // Called directly so that a test does not have to wait for the fuse. It needs the frame above,
    // since a bomb that has not started is not ready to explode.
    bomb.BombExplosion();
  }
  std::vector<engine::GameObject*> boosts() { return withTag("Boost"); }
};

TEST_F(BlockTest, ABlastRevealsThePowerUpWhichOnlyTheNextBlastBurns) {
  loadRows(kCorridor);
  const auto* fire = engine::Resources::load(boostTemplatePath(PowerUpKind::Fire));
  // Held as an ObjectRef because the block is destroyed during the test: the reference then yields
  // null, where a plain C++ reference would dangle.
  engine::ObjectRef block = placeBlock(4, 1, fire).gameObject();
  int mapChanges = 0;
  auto sub = GameEventStream::getMapChangedStream().subscribe([&](const bool&) { ++mapChanges; });

  explodeNow(spawnBomb(3, 1, 2));
  seconds(1.5f);
  EXPECT_FALSE(block.get());
  const auto broken = eventsNamed("block_broken");
  ASSERT_EQ(broken.size(), 1u);
  // The event carries the world position of the cell centre, while the grid is indexed by column
  // and row: (-5.5, 4.5) is cell (4, 1) of the corridor.
  EXPECT_EQ(broken[0]["x"], -5.5);
  EXPECT_EQ(broken[0]["y"], 4.5);
  EXPECT_EQ(GameMap::active().map(4, 1), u'.');
  // Only a lower bound, as the number of notifications for one blast is not fixed by this test.
  EXPECT_GE(mapChanges, 1);
  // The content took the block's place and outlived the blast that revealed it.
  auto revealed = boosts();
  ASSERT_EQ(revealed.size(), 1u);
  EXPECT_EQ(revealed[0]->name, "Fire Boost");
  EXPECT_EQ(revealed[0]->transform().position(), cellCentre(4, 1));

  // A blast along its row burns it; nobody took it.
  explodeNow(spawnBomb(2, 1, 3));
  seconds(2.0f);
  EXPECT_TRUE(boosts().empty());
  // Without this check a power-up that a hero had picked up would look the same as a burnt one.
  EXPECT_TRUE(eventsNamed("power_up_taken").empty());
}

TEST_F(BlockTest, OnlyABlastOnTheBlocksRowOrColumnBreaksIt) {
  loadRows(kCorridor);
  // Moved by 0.05 on both axes, the block shares neither the exact row nor the exact column of the
  // blast, although it still covers most of the neighbouring cell.
  engine::ObjectRef offLine = placeBlock(4, 1, nullptr, {0.05f, 0.05f}).gameObject();
  explodeNow(spawnBomb(3, 1, 1));
  seconds(1.5f);
  EXPECT_TRUE(offLine.get());
  EXPECT_TRUE(eventsNamed("block_broken").empty());
}

TEST_F(BlockTest, ABlockHidingAPowerUpHintsOnlyOnceTheEnemiesLivedAndDied) {
  loadRows(kCorridor);
  auto& hiding = placeBlock(2, 1, engine::Resources::load(boostTemplatePath(PowerUpKind::Speed)));
  auto& plain = placeBlock(4, 1, nullptr);
  // The blocks get a frame to start before the enemy counts below are sent.
  frame();
  auto hint = [](DestructibleBlock& b) {
    return b.gameObject().getComponent<engine::Animator>()->getBool("isNoEnemy");
  };
  // A count of 0 is also what a level reports before its enemies exist, so it must not trigger the
  // hint.
  GameEventStream::setNumbersOfEnemyStream(0);
  EXPECT_FALSE(hint(hiding));
  // The changes add up: 2 enemies, then 0 again. The same total as before now means that all of
  // them died.
  GameEventStream::setNumbersOfEnemyStream(+2);
  GameEventStream::setNumbersOfEnemyStream(-2);
  EXPECT_TRUE(hint(hiding));
  EXPECT_FALSE(hint(plain));
}

// ---- taking power-ups --------------------------------------------------------------------

struct PickUpCase {
  const char* what;
  PowerUpKind kind;
  // Puts the hero into the state the case needs, for example with the effect already held. Empty
  // when the hero should be as spawned.
  std::function<void(Player&)> before;
  // Decides which half of the test applies: points, event and fading, or none of them and a
  // power-up that stays.
  bool taken;
  std::function<void(const Player&)> after;
  // Has a default so that the cases for a local hero can leave it out. When set, the hero is
  // player 2 of a client: the pick-up still scores, but his explosion range stays at 1.
  bool clientsOwnHero = false;
};

class PickUpTest : public WorldSceneTest, public ::testing::WithParamInterface<PickUpCase> {};

int layerOf(const char* name) { return layerIndex(name); }
void onLayer(Player& p, const char* name) { setHeroLayer(p.gameObject(), layerOf(name)); }

TEST_P(PickUpTest, AHeroWalkingIntoAPowerUpTakesItUnlessItHasTheEffect) {
  const PickUpCase& c = GetParam();
  // The mode is set before the scene is loaded, so that everything built there already sees a
  // client session.
  if (c.clientsOwnHero) Session::setMode(GameModeState::CLIENT_MULTIPLAYER);
  loadRows(kCorridor);
  Player& hero = spawnHero(3, 1);
  // The number is changed before the first frame, so the hero starts as player 2.
  if (c.clientsOwnHero) hero.playerNumber = 2;
  frames(2);
  // Runs after the hero has started, so that starting cannot overwrite the values the case sets.
  if (c.before) c.before(hero);
  points = 1000;

  // Spawned on the hero's own cell: the two overlap at once and no input is needed to make him
  // walk.
  engine::ObjectRef boost = spawn(boostTemplatePath(c.kind), cellCentre(3, 1));
  frames(3);
  const std::string name(powerUpName(c.kind));
  if (c.taken) {
    // A pick-up is worth 400 points, added to the 1000 set above.
    EXPECT_EQ(points, 1400) << c.what;
    ASSERT_EQ(eventsNamed("power_up_taken").size(), 1u) << c.what;
    EXPECT_EQ(eventsNamed("power_up_taken")[0]["kind"], std::string(powerUpKindName(c.kind)));
    // The toast is checked only for local heroes; the case with the client's own hero makes no
    // statement about it.
    if (!c.clientsOwnHero) {
      EXPECT_EQ(popUps, (std::vector<PopUp>{{name, 1000, ToastImage::NONE}})) << c.what;
    }
    frames(40);
    EXPECT_FALSE(boost.get()) << c.what << ": a taken power-up fades away";
  } else {
    EXPECT_EQ(points, 1000) << c.what;
    EXPECT_TRUE(eventsNamed("power_up_taken").empty()) << c.what;
    EXPECT_TRUE(popUps.empty()) << c.what;
    // As many frames as a taken power-up gets to fade away, so one that is still there was really
    // left alone.
    frames(40);
    EXPECT_TRUE(boost.get()) << c.what << ": an untaken power-up stays";
  }
  if (c.after) c.after(hero);
}

// The two passes combine: the second one leads to the layer for both. A pass, remote control or
// vest the hero already has leaves the power-up lying, as does a speed of 6.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PickUpTest,
    ::testing::Values(
        PickUpCase{"speed",
                   PowerUpKind::Speed,
                   {},
                   true,
                   [](const Player& p) {
                     EXPECT_EQ(p.speed, 4.0f);
                     // The new value must also reach the first player's record, not just the hero
                     // in the scene.
                     EXPECT_EQ(PlayerSaves::GetFirstPlayer().speed, 4.0f);
                   }},
        PickUpCase{"speed at 6", PowerUpKind::Speed, [](Player& p) { p.speed = 6.0f; }, false,
                   [](const Player& p) { EXPECT_EQ(p.speed, 6.0f); }},
        PickUpCase{"fire",
                   PowerUpKind::Fire,
                   {},
                   true,
                   [](const Player& p) {
                     EXPECT_EQ(p.explosionRange, 2);
                     EXPECT_EQ(PlayerSaves::GetFirstPlayer().explosionRange, 2);
                   }},
        PickUpCase{"life, stored at once",
                   PowerUpKind::Life,
                   {},
                   true,
                   [](const Player& p) {
                     EXPECT_EQ(p.life, 4);
                     // Read from the save itself, because an extra life has to be stored at the
                     // moment it is taken.
                     EXPECT_EQ(Save::getSave("single/player1").life, 4);
                   }},
        PickUpCase{"block pass",
                   PowerUpKind::BlockPass,
                   {},
                   true,
                   [](const Player& p) {
                     EXPECT_EQ(p.layer, layerOf("BlockPass"));
                     // The layer is kept twice, on the hero and on its scene object, and both must
                     // change together.
                     EXPECT_EQ(p.gameObject().layer, layerOf("BlockPass"));
                   }},
        PickUpCase{"block pass over bomb pass", PowerUpKind::BlockPass,
                   [](Player& p) { onLayer(p, "BombPass"); }, true,
                   [](const Player& p) { EXPECT_EQ(p.layer, layerOf("BombAndBlockPass")); }},
        PickUpCase{"block pass again", PowerUpKind::BlockPass, [](Player& p) { onLayer(p, "BlockPass"); },
                   false, [](const Player& p) { EXPECT_EQ(p.layer, layerOf("BlockPass")); }},
        PickUpCase{"bomb",
                   PowerUpKind::Bomb,
                   {},
                   true,
                   [](const Player& p) {
                     EXPECT_EQ(p.numberOfBombs, 2);
                     // The number of bombs and the list of bombs have to agree: a higher number
                     // alone would not give the hero a second bomb.
                     EXPECT_EQ(p.myBombs.size(), 2u);
                     EXPECT_EQ(PlayerSaves::GetFirstPlayer().numberOfBombs, 2);
                   }},
        PickUpCase{"bomb pass",
                   PowerUpKind::BombPass,
                   {},
                   true,
                   [](const Player& p) { EXPECT_EQ(p.layer, layerOf("BombPass")); }},
        PickUpCase{"bomb pass over block pass", PowerUpKind::BombPass,
                   [](Player& p) { onLayer(p, "BlockPass"); }, true,
                   [](const Player& p) { EXPECT_EQ(p.layer, layerOf("BombAndBlockPass")); }},
        PickUpCase{"bomb pass with both passes", PowerUpKind::BombPass,
                   [](Player& p) { onLayer(p, "BombAndBlockPass"); }, false,
                   [](const Player& p) { EXPECT_EQ(p.layer, layerOf("BombAndBlockPass")); }},
        PickUpCase{"remote control",
                   PowerUpKind::BombControl,
                   {},
                   true,
                   [](const Player& p) { EXPECT_TRUE(p.isBombControl); }},
        PickUpCase{"remote control again",
                   PowerUpKind::BombControl,
                   [](Player& p) { p.isBombControl = true; },
                   false,
                   {}},
        PickUpCase{"vest",
                   PowerUpKind::ExplosionPass,
                   {},
                   true,
                   [](const Player& p) { EXPECT_TRUE(p.isExplosionPass); }},
        PickUpCase{
            "vest again", PowerUpKind::ExplosionPass, [](Player& p) { p.isExplosionPass = true; }, false, {}},
        PickUpCase{"fire on the client's own hero: it counts, the host grants the value",
                   PowerUpKind::Fire,
                   {},
                   true,
                   [](const Player& p) { EXPECT_EQ(p.explosionRange, 1); },
                   true}),
    [](const ::testing::TestParamInfo<PickUpCase>& instance) {
      // GoogleTest allows only letters, digits and underscores in these names, so the index is
      // used; the texts in what contain spaces and commas.
      return "case" + std::to_string(instance.index);
    });

}  // namespace
}  // namespace game
