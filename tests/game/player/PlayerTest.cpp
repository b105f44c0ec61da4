// SPDX-License-Identifier: GPL-3.0-or-later
// The hero: hits and lives with the stored record, corner sliding, grid steps, heading.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestLevel.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "game/persistence/PlayerSaves.h"
#include "game/persistence/Save.h"
#include "game/streams/GameEventStream.h"

namespace game::playertest {
namespace {

using engine::Key;
using engine::Vec2;

// Runs the real hero in small levels drawn from text and checks hits, lives, stored records,
// walking, bomb sensing and skins. A test loads a level, which also starts play and runs one
// frame, then drives the hero with held keys or direct calls, steps frames of 1/60 s and reads the
// outcome from the hero's fields, the saves, the streams or the trace events. Positions are judged
// by the body, so tests that place the hero add kFootOffset and those that measure subtract it.
// Saves and streams outlive a level, so tests that walk several cases renew the whole fixture for
// each.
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
  // Reads as null once the object is gone, which the plain `hero` pointer cannot show; `hero` must
  // not be used after the removal below.
  engine::ObjectRef heroRef(hero->gameObject());
  Bomb& bomb = placeBomb(4, 2, 1);  // its left arm ends on the hero
  // Gives the new bomb a frame in the scene before it is set off by hand, without waiting for its
  // fuse.
  frame();
  bomb.BombExplosion();
  frames(3);

  EXPECT_EQ(hero->life, 2);
  EXPECT_TRUE(hero->animator->getBool("isDeath"));
  EXPECT_EQ(GameStateStream::playerState(), PlayerState::DEATH);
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
  // Stored before load, because the hero takes its lives from this record when it starts.
  PlayerData record = Save::getSave("single/player1");
  record.life = 1;
  record.points = 1200;
  record.playedLevel = "Stage 1-5";
  Save::setSave("single/player1", record);
  load({"#####", "#.P.#", "#####"});
  hero->DestroyGameObject();
  const PlayerData stored = Save::getSave("single/player1");
  // Compares the whole record, so the points and the reached stage must fall back too, not only
  // the lives.
  EXPECT_EQ(stored, Save::campaignDefaults());
}

TEST_F(PlayerTest, ExplosionPassSavesFromBlastsButNotFromEnemiesAndAHitEndsIt) {
  load({"#######", "#.....#", "#..P..#", "#.....#", "#######"});
  // The bomb, its range and the hero's cell are those of the blast test above that costs a life,
  // so only this flag makes the difference.
  hero->isExplosionPass = true;
  Bomb& bomb = placeBomb(4, 2, 1);
  frame();
  bomb.BombExplosion();
  frames(3);
  EXPECT_EQ(hero->life, 3);
  EXPECT_EQ(count("hero_hit"), 0);

  // Made by hand from a tag, a layer and a collider, with no enemy script: touching it is enough
  // for a hit.
  auto& enemy = scene().createObject("Slime");
  enemy.tag = "Enemy";
  enemy.layer = layerIndex("Enemy");
  enemy.addComponent<engine::BoxCollider>(Vec2{0.8f, 0.8f});
  // Placed on the body and not on the object's origin, which lies kFootOffset higher.
  enemy.transform().setPosition(body());
  frames(3);
  EXPECT_EQ(hero->life, 2);
  EXPECT_FALSE(hero->isExplosionPass);
}

TEST_F(PlayerTest, AHeroCaughtOnAWallCornerSlidesBackIntoTheCorridorAndWalksOn) {
  // A crossing in the middle of two long corridors; each hero starts on the crossing, 0.2
  // off the corridor it is about to enter, so the corner ahead catches one side of it.
  const std::vector<std::string> crossing = {
      "###########", "#####.#####", "#####.#####", "#####.#####", "#####.#####", "#.........#",
      "#####.#####", "#####.#####", "#####.#####", "#####.#####", "###########",
  };
  struct Case {
    const char* what;
    Key key;
    Vec2 offset;   // off the crossing's centre
    Vec2 heading;  // unit step of the walk
  };
  // Each offset is at right angles to its heading, so a hero that only walked straight on would
  // keep its 0.2 and fail the `across` check.
  const Case cases[] = {
      {"right, head on the corner", Key::Right, {0, 0.2f}, {1, 0}},
      {"left, feet on the corner", Key::Left, {0, -0.2f}, {-1, 0}},
      {"up, right side on the corner", Key::Up, {0.2f, 0}, {0, 1}},
      {"down, left side on the corner", Key::Down, {-0.2f, 0}, {0, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // gtest has already run SetUp once, so each case tears down first; the last SetUp is then
    // matched by gtest's own TearDown. `hero` points into the old level until load runs again.
    TearDown();
    SetUp();
    load(crossing);
    const Vec2 centre = cellCentre(5, 5);
    // This maze has no 'P', so load leaves the hero at (0, 0) until it is moved here.
    hero->transform().setPosition(centre + c.offset + Vec2{0, Player::kFootOffset});
    // The key is never released, so it stays held through the 0.8 s that follow.
    frame({c.key}, {});
    seconds(0.8f);
    const Vec2 moved = body() - centre;
    // Splits the move by the heading: for Up, (0, 1), `along` is moved.y and `across` is
    // |moved.x|.
    const float along = moved.x * c.heading.x + moved.y * c.heading.y;
    const float across = std::abs(moved.x * c.heading.y) + std::abs(moved.y * c.heading.x);
    // At the starting speed of 3, 0.8 s is about 2.4 units, which leaves room for time lost in the
    // slide; the corridor's end is 4 cells away, so no wall cuts the walk short.
    EXPECT_GT(along, 1.5f) << "walked on at full speed";
    EXPECT_LT(across, 0.1f) << "slid back into the corridor";
    EXPECT_FALSE(hero->isPlayerSlide);
  }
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
  // lastPos is the centre of the body's cell, here y = 1.5, and not the height of the object's
  // origin.
  const float startY = hero->lastPos.y;
  frame({Key::Up, Key::Right}, {});
  EXPECT_EQ(hero->direction, Directions::UP) << "up and right together walk up";
  while (steps.empty() && hero->transform().position().y < startY + 2.0f) frame();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0], Directions::UP);
  const float body = hero->transform().position().y - Player::kFootOffset;
  EXPECT_GT(body, startY + Player::DISTANCE_TO_CHANGE_DIRECTION);
  // One frame at speed 3 covers 0.05, so the step must come within a frame or two of passing the
  // threshold.
  EXPECT_LT(body, startY + Player::DISTANCE_TO_CHANGE_DIRECTION + 0.1f);
  // Moves on by exactly one cell, from 1.5 to 2.5, although the body has not reached that centre
  // or stands off it.
  EXPECT_EQ(hero->lastPos.y, startY + 1.0f);
  EXPECT_GE(mapChanges, 1);
}

TEST_F(PlayerTest, AOneCellWalkPublishesOneGridStepInEachOfTheFourHeadings) {
  // The hero's origin stands above its body; the step is measured from the body's cell,
  // so walking one cell down is published just as walking one cell up is.
  struct Case {
    Key key;
    Directions heading;
    Vec2 cell;
  };
  const Case cases[] = {{Key::Up, Directions::UP, {0, 1}},
                        {Key::Right, Directions::RIGHT, {1, 0}},
                        {Key::Down, Directions::DOWN, {0, -1}},
                        {Key::Left, Directions::LEFT, {-1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.heading));
    TearDown();
    SetUp();
    load({
        "#####",  //
        "#...#",  //
        "#.P.#",  //
        "#...#",  //
        "#####",  //
    });
    std::vector<Directions> steps;
    auto stepSub = GameEventStream::getPlayer1DirectionStream().subscribe(
        [&](const Directions& d) { steps.push_back(d); });
    const Vec2 start = hero->lastPos;
    ASSERT_EQ(start, cellCentre(2, 2));
    const Vec2 target = start + c.cell;
    // Sums both axes without sign, so one measure serves all four headings.
    auto travelled = [&] {
      const Vec2 body = hero->transform().position() - Vec2{0.0f, Player::kFootOffset};
      return std::abs((body - start).x) + std::abs((body - start).y);
    };
    frame({c.key}, {});
    // One cell and no further: the walls stop the hero there.
    for (int i = 0; i < 120 && steps.empty(); ++i) frame();
    // Letting go of the key must not publish a second step, which the count below would show.
    frame({}, {c.key});
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0], c.heading);
    EXPECT_EQ(hero->lastPos, target);
    EXPECT_GT(travelled(), Player::DISTANCE_TO_CHANGE_DIRECTION);
    // The callback writes into this pass's `steps`, so the subscription has to end before that
    // vector does.
    stepSub.dispose();
  }
}

TEST_F(PlayerTest, TheSensorsIgnoreBombsUntilTheHeroIsMoreThanACellFromItsNewBomb) {
  load({
      "###############",  //
      "#.............#",  //
      "#.........P...#",  //  the hero starts on x = 0.5, beside the maze's middle
      "#.............#",  //
      "###############",  //
  });
  const std::uint32_t bombs = 1u << layerIndex("Bomb");
  // Checked first, since the mask test after planting would prove nothing if the bomb bit had been
  // missing from the start.
  ASSERT_TRUE(hero->contactFilter.layerMask & bombs);
  // Plants at the hero's own cell, so the body overlaps the bomb; with the bomb layer still in the
  // mask the sensors would report it as an obstacle.
  hero->PlantTheBomb();
  ASSERT_TRUE(hero->isOnTheBomb);
  EXPECT_FALSE(hero->contactFilter.layerMask & bombs);
  const Vec2 bomb = hero->firstBomb;
  struct Step {
    Vec2 offset;
    bool released;
  };
  // The order matters: the hero stays bound to its bomb at 0.9 and is let go at 1.1, and the mask
  // check after the loop relies on the release coming last.
  for (const Step& s : {Step{{-0.9f, 0}, false}, Step{{-1.1f, 0}, true}}) {
    hero->transform().setPosition(bomb + s.offset + Vec2{0, Player::kFootOffset});
    frame();
    EXPECT_EQ(!hero->isOnTheBomb, s.released) << s.offset.x;
  }
  EXPECT_TRUE(hero->contactFilter.layerMask & bombs);
}

TEST_F(PlayerTest, StartingSetsTheTemporaryRecordAndTheHeroName) {
  load({"#####", "#.P.#", "#####"});
  EXPECT_EQ(hero->gameObject().name, "player1");
  EXPECT_TRUE(hero->isTheMainPlayer);
  EXPECT_EQ(PlayerSaves::GetFirstPlayer().numberOfBombs, 1);
  EXPECT_FLOAT_EQ(PlayerSaves::GetFirstPlayer().speed, 3.0f);
  // One slot for each bomb the hero may have out, matching numberOfBombs in the temporary record.
  EXPECT_EQ(hero->myBombs.size(), 1u);
  EXPECT_EQ(hero->save_str, "single/player1");
}

TEST_F(PlayerTest, TheHeroWearsItsSkinsClipsAndTheDefaultSkinHasAColourPerPlayer) {
  struct Case {
    DetonautSkins skin;
    std::int32_t playerNumber;
    const char* folder;
  };
  // Only the default skin adds the player number to its folder: SUPERMAN keeps its plain name even
  // for player 2.
  const Case cases[] = {
      {DetonautSkins::DEFAULT, 1, "DEFAULT1"},
      {DetonautSkins::DEFAULT, 2, "DEFAULT2"},
      {DetonautSkins::YELLOW_DETONAUT, 1, "YELLOW_DETONAUT"},
      {DetonautSkins::SUPERMAN, 2, "SUPERMAN"},
  };
  // Loaded once, so the same hero changes skin four times and each change must replace the clips
  // of the one before.
  load({"#####", "#.P.#", "#####"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    // Set before changeSkin, which needs the number to choose between DEFAULT1 and DEFAULT2.
    hero->playerNumber = c.playerNumber;
    hero->changeSkin(c.skin);
    for (const char* clip : {"Run Front", "Idle Side", "Death", "Portal"})
      EXPECT_EQ(hero->animator->clipForState(clip),
                engine::AnimationClip::load(std::string("Players/") + c.folder + "/" + clip));
  }
}

}  // namespace
}  // namespace game::playertest
