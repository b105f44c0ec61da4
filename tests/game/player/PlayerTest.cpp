// The hero: hits and lives with the stored record, corner sliding, grid steps, heading.
#include <gtest/gtest.h>

#include "PlayerTestLevel.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/persistence/PlayerSaves.h"
#include "game/streams/GameEventStream.h"

namespace game::playertest {
namespace {

using engine::Key;
using engine::Vec2;

class PlayerTest : public PlayerLevelTest {
 protected:
  /// The centre of the hero's body (its origin stands kFootOffset above it).
  Vec2 body() const { return hero->transform().position() - Vec2{0, Player::kFootOffset}; }
};

TEST_F(PlayerTest, ABlastKillsTheHeroWhoLosesALifeStoresTheRecordAndIsRemovedAtTheEndOfItsDeath) {
  load({
      "#######",  //
      "#.....#",  //
      "#..P..#",  //
      "#.....#",  //
      "#######",  //
  });
  ASSERT_EQ(hero->life, 3);
  engine::ObjectRef heroRef(hero->gameObject());
  Bomb& bomb = placeBomb(4, 2, 1);  // its left arm ends on the hero
  frame();
  bomb.BombExplosion();
  frames(3);

  EXPECT_EQ(hero->life, 2);
  EXPECT_TRUE(hero->animator->getBool("isDeath"));
  EXPECT_EQ(GameStateStream::playerState, PlayerState::DEATH);
  EXPECT_EQ(count("hero_hit"), 1) << "one hit, however many steps the blast lasts";
  EXPECT_EQ(count("hero_died"), 1);
  EXPECT_EQ(count("record_stored"), 1);
  const PlayerData stored = Save::getSave("single/player1");
  EXPECT_EQ(stored.life, 2);
  EXPECT_EQ(stored.layer, layerIndex("Player"));
  EXPECT_FALSE(stored.isBombControl);

  seconds(1.5f);
  EXPECT_EQ(heroRef.get(), nullptr) << "the end of the death animation removes the hero";
  EXPECT_EQ(GameStateStream::currentState(), GameState::OUTRO) << "no hero is left";
}

TEST_F(PlayerTest, TheLastLifeGoneResetsTheStoredCampaignRecord) {
  PlayerData record = Save::getSave("single/player1");
  record.life = 1;
  record.points = 1200;
  record.playedLevel = "Stage 1-5";
  Save::setSave("single/player1", record);
  load({"#####", "#.P.#", "#####"});
  hero->DestroyGameObject();
  const PlayerData stored = Save::getSave("single/player1");
  EXPECT_EQ(stored, Save::campaignDefaults());
}

TEST_F(PlayerTest, ExplosionPassSavesFromBlastsButNotFromEnemiesAndAHitEndsIt) {
  load({"#######", "#.....#", "#..P..#", "#.....#", "#######"});
  hero->isExplosionPass = true;
  Bomb& bomb = placeBomb(4, 2, 1);
  frame();
  bomb.BombExplosion();
  frames(3);
  EXPECT_EQ(hero->life, 3);
  EXPECT_EQ(count("hero_hit"), 0);

  auto& enemy = scene().createObject("Slime");
  enemy.tag = "Enemy";
  enemy.layer = layerIndex("Enemy");
  enemy.addComponent<engine::BoxCollider2D>(Vec2{0.8f, 0.8f});
  enemy.transform().setPosition(body());
  frames(3);
  EXPECT_EQ(hero->life, 2);
  EXPECT_FALSE(hero->isExplosionPass);
}

TEST_F(PlayerTest, HoldingRightPastAWallCornerSlidesTheHeroDownUntilItWalksStraightOn) {
  load({
      "########",  //
      "#.######",  //
      "#P.....#",  //
      "########",  //
  });
  // Caught 0.2 above its row where the corridor turns up: its head overlaps the corner of
  // the wall up and to the right.
  const Vec2 start = cellCentre(1, 2);
  hero->transform().setPosition(start + Vec2{0, 0.2f + Player::kFootOffset});
  frame({Key::Right}, {});
  seconds(1.0f);
  EXPECT_FALSE(hero->isPlayerSlide);
  EXPECT_NEAR(body().y, start.y, 0.1f) << "slid back into the row";
  EXPECT_GT(body().x, start.x + 2.0f) << "and walked on at full speed";
  EXPECT_EQ(hero->direction, Directions::RIGHT);

  // Without the corner trick it would have stood against the wall: check the sensors saw it.
  frame({}, {Key::Right});
  frame();
  EXPECT_EQ(hero->direction, Directions::NO_MOVMENT);
}

TEST_F(PlayerTest, AGridStepIsPublishedOncePastTheNextCellAndVerticalInputWins) {
  load({
      "#####",  //
      "#...#",  //
      "#...#",  //
      "#...#",  //
      "#.P.#",  //
      "#####",  //
  });
  std::vector<Directions> steps;
  int mapChanges = 0;
  auto stepSub = GameEventStream::getPlayer1DirectionStream().subscribe(
      [&](const Directions& d) { steps.push_back(d); });
  auto mapSub = GameEventStream::getMapChangedStream().subscribe([&](const bool&) { ++mapChanges; });
  const float startY = hero->lastPos.y;
  frame({Key::Up, Key::Right}, {});
  EXPECT_EQ(hero->direction, Directions::UP) << "up and right together walk up";
  while (steps.empty() && hero->transform().position().y < startY + 2.0f) frame();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0], Directions::UP);
  EXPECT_GT(hero->transform().position().y, startY + Player::DISTANCE_TO_CHANGE_DIRECTION);
  EXPECT_LT(hero->transform().position().y, startY + Player::DISTANCE_TO_CHANGE_DIRECTION + 0.1f);
  EXPECT_EQ(hero->lastPos.y, startY + 1.0f);
  EXPECT_GE(mapChanges, 1);
}

TEST_F(PlayerTest, StartingSetsTheTemporaryRecordAndTheHeroName) {
  load({"#####", "#.P.#", "#####"});
  EXPECT_EQ(hero->gameObject().name, "player1");
  EXPECT_TRUE(hero->isTheMainPlayer);
  EXPECT_EQ(PlayerSaves::GetFirstPlayer().numberOfBombs, 1);
  EXPECT_FLOAT_EQ(PlayerSaves::GetFirstPlayer().speed, 3.0f);
  EXPECT_EQ(hero->myBombs.size(), 1u);
  EXPECT_EQ(hero->save_str, "single/player1");
}

}  // namespace
}  // namespace game::playertest
