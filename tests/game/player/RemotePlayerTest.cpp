// SPDX-License-Identifier: GPL-3.0-or-later
// The mirror of the other device's hero: on a client, hero 1 is the host's hero and moves
// only by what the host reports; hero 2 is the client's own, whose power-ups the host grants.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "game/player/PlayerTestLevel.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/NetworkStateStream.h"
#include "game/world/BoostScript.h"
#include "game/world/WorldTemplates.h"

namespace game::playertest {
namespace {

using engine::Vec2;

class RemotePlayerTest : public PlayerLevelTest {
 protected:
  /// A client's level with the host's hero (hero 1) as the mirror, on a floor of open cells.
  void loadMirror() {
    Session::setMode(GameModeState::CLIENT_MULTIPLAYER);
    load({
        "#########",  //
        "#.......#",  //
        "#...P...#",  //
        "#.......#",  //
        "#########",  //
    });
    ASSERT_FALSE(hero->isTheMainPlayer);
    start = hero->transform().position();
  }
  /// A report `cells` to the right of the start, heading RIGHT.
  static MovementInfo report(Vec2 from, float cells, Directions heading = Directions::RIGHT) {
    return MovementInfo{from + Vec2{cells, 0.0f}, static_cast<std::int32_t>(heading), 0};
  }
  int bombsOnScene() { return static_cast<int>(scene().findObjectsOfType<Bomb>().size()); }

  Vec2 start;
};

TEST_F(RemotePlayerTest, TheMirrorWalksAtItsSpeedAndFasterTheMoreReportsWait) {
  loadMirror();
  hero->speedingMultiplier = 0.4f;
  const float step = hero->speed * (1.0f / 60.0f);

  NetworkStateStream::setPlayerVelocity(report(start, 3.0f));
  frame();  // delivered on the main thread at the end of this frame
  frame();
  EXPECT_NEAR(hero->transform().position().x - start.x, step, 1e-4) << "one report waiting: the hero's speed";
  EXPECT_EQ(hero->direction, Directions::RIGHT);
  EXPECT_TRUE(hero->animator->getBool("isRunning"));

  NetworkStateStream::setPlayerVelocity(report(start, 4.0f));
  NetworkStateStream::setPlayerVelocity(report(start, 5.0f));
  frame();  // still one waiting while these two are delivered
  const Vec2 before = hero->transform().position();
  frame();
  EXPECT_NEAR(hero->transform().position().x - before.x, 1.8f * step, 1e-4) << "three waiting: 1.8 times";
}

TEST_F(RemotePlayerTest, TheMirrorVisitsEveryReportInOrderAndStopsOnTheLast) {
  loadMirror();
  NetworkStateStream::setPlayerVelocity(report(start, 1.0f));
  NetworkStateStream::setPlayerVelocity(report(start + Vec2{1.0f, 0.0f}, 0.0f, Directions::DOWN));
  NetworkStateStream::setPlayerVelocity(
      MovementInfo{start + Vec2{1.0f, -1.0f}, static_cast<std::int32_t>(Directions::NO_MOVEMENT), 0});
  seconds(2.0f);
  EXPECT_EQ(hero->transform().position(), start + Vec2(1.0f, -1.0f));
  EXPECT_EQ(hero->countPositionToMove, 0);
  EXPECT_FALSE(hero->animator->getBool("isRunning")) << "the last report stands still";
}

TEST_F(RemotePlayerTest, TheHundredAndFirstWaitingReportDropsTheBacklog) {
  loadMirror();
  // All arrive before the mirror takes a step: 100 to the left, then one to the right.
  for (int k = 0; k < 100; ++k) NetworkStateStream::setPlayerVelocity(report(start, -0.5f));
  NetworkStateStream::setPlayerVelocity(report(start, 3.0f));
  frames(4);
  EXPECT_EQ(hero->countPositionToMove, 0);
  EXPECT_EQ(hero->transform().position(), start) << "the mirror stands until the next report";
  NetworkStateStream::setPlayerVelocity(report(start, -2.0f));
  frame();
  frame();
  EXPECT_GT(hero->transform().position().x, start.x) << "and walks first to the report kept at the drop";
}

TEST_F(RemotePlayerTest, AReportedBombMakesTheMirrorJumpForgetItsQueueAndPlantEvenWithItsSlotsFull) {
  loadMirror();
  ASSERT_EQ(hero->myBombs.size(), 1u);
  NetworkStateStream::setPlayerVelocity(report(start, 3.0f));
  NetworkStateStream::setBombPosition(start + Vec2{-2.0f, 0.0f});
  frame();
  EXPECT_EQ(hero->transform().position(), start + Vec2(-2.0f, 0.0f));
  EXPECT_EQ(hero->countPositionToMove, 0);
  EXPECT_EQ(bombsOnScene(), 1);
  engine::GameObject* first = hero->myBombs[0].get();
  ASSERT_NE(first, nullptr);

  // The one slot is taken; the peer had a free one, so the old copy gives it up.
  NetworkStateStream::setBombPosition(start + Vec2{2.0f, 0.0f});
  frame();
  EXPECT_EQ(bombsOnScene(), 2);
  EXPECT_TRUE(first->getComponent<engine::Animator>()->getBool("isExplode"));
  EXPECT_EQ(hero->myBombs[0].get()->transform().position(), cellCentre(6, 2));
}

TEST_F(RemotePlayerTest, OnlyItsOwnNumbersDeathReportKillsTheMirrorAndOnlyOnce) {
  loadMirror();
  NetworkStateStream::setPlayerDeath(2);
  frames(2);
  EXPECT_FALSE(hero->animator->getBool("isDeath"));
  EXPECT_EQ(hero->life, 3);
  NetworkStateStream::setPlayerDeath(1);
  NetworkStateStream::setPlayerDeath(1);
  frames(2);
  EXPECT_TRUE(hero->animator->getBool("isDeath"));
  EXPECT_EQ(hero->life, 2);
  EXPECT_EQ(Save::getSave("temp/player1").life, 2) << "the mirror's record on the client";
}

TEST_F(RemotePlayerTest, ASkinReportedBeforeTheLevelReachesTheMirrorAndNotTheLocalHero) {
  NetworkStateStream::setSkin(DetonautSkins::YELLOW_DETONAUT);
  loadMirror();
  frame();
  EXPECT_EQ(hero->detonautSkin, DetonautSkins::YELLOW_DETONAUT);

  test::resetGameState();
  NetworkStateStream::setSkin(DetonautSkins::YELLOW_DETONAUT);
  Session::setMode(GameModeState::SERVER_MULTIPLAYER);  // hero 1 is the host's own
  engine::SceneManager::reset();
  load({"#####", "#.P.#", "#####"});
  frame();
  ASSERT_TRUE(hero->isTheMainPlayer);
  EXPECT_EQ(hero->detonautSkin, Save::getShopSave().detonautSkin);
}

TEST_F(RemotePlayerTest, APowerUpTheHostGrantsChangesTheClientsOwnHero) {
  registerWorldTemplates();
  Session::setMode(GameModeState::CLIENT_MULTIPLAYER);
  heroNumber = 2;  // the client's own hero
  load({"#####", "#.P.#", "#####"});
  ASSERT_TRUE(hero->isTheMainPlayer);
  const std::int32_t range = hero->explosionRange;
  ClientStateStream::setPowerUpStream(3);  // Fire + 2
  frames(2);
  EXPECT_EQ(hero->explosionRange, range + 1);
  EXPECT_EQ(engine::Resources::load("Boost Prefabs\\3")->getComponent<BoostScript>()->isAddPowerUps, false)
      << "the template itself is left as it was";
  ClientStateStream::setPowerUpStream(42);  // no such power-up: nothing happens
  frames(2);
  EXPECT_EQ(hero->explosionRange, range + 1);
}

}  // namespace
}  // namespace game::playertest
