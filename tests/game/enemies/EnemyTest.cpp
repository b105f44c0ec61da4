// SPDX-License-Identifier: GPL-3.0-or-later
// Ordinary enemies in a live level: walking cell to cell, turning, chasing, bombs, blasts,
// the score, the pop-up and the enemy count.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "EnemyTestLevel.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyScore.h"
#include "game/persistence/Session.h"
#include "game/player/Bomb.h"
#include "game/player/Player.h"
#include "game/player/Points.h"
#include "game/streams/Directions.h"
#include "support/TempDataDir.h"

namespace game::enemytest {
namespace {

constexpr int kUp = static_cast<int>(Directions::UP);
constexpr int kRight = static_cast<int>(Directions::RIGHT);
constexpr int kNoMovement = static_cast<int>(Directions::NO_MOVEMENT);

// Centres lie at half units, also on the negative side: for x = -8.5 the floor is -9, which leaves
// 0.5 and so a difference of 0.
bool isCellCentre(engine::Vec2 p) {
  return std::fabs(p.x - std::floor(p.x) - 0.5f) < 1e-4f && std::fabs(p.y - std::floor(p.y) - 0.5f) < 1e-4f;
}

class EnemyTest : public EnemyLevelTest {
 protected:
  /// Column and row of the drawn cell holding `p`.
  std::pair<int, int> cellOf(engine::Vec2 p) const {
    // This undoes cellCentre: column 2, row 1 has its centre at (-7.5, 4.5), and the floors -8 and
    // 4 give back 2 and 1. Rows count downwards while y grows upwards, hence the subtraction.
    return {static_cast<int>(std::floor(p.x)) + 10, 5 - static_cast<int>(std::floor(p.y))};
  }
  // The bomb is given the level's walls by hand, and its fuse is far longer than these tests run,
  // so it goes off only when a test calls BombExplosion.
  Bomb& placeBomb(int column, int row, int range) {
    auto& o = scene().instantiate(*engine::Resources::load("Bomb"), cellCentre(column, row));
    auto* b = o.getComponent<Bomb>();
    b->explosionRange = range;
    b->walls = walls;
    b->timeToExplode = 1000.0f;  // set off by the test
    return *b;
  }
};

TEST_F(EnemyTest, ATurnerOnlyWhenBlockedWalksStraightFromCentreToCentreUntilTheWall) {
  load({
      "#########",  //
      "#.......#",  //
      "#.......#",  //
      "#.......#",  //
      "#########",  //
  });
  Enemy& e = spawn<Enemy>("Enemy/Shroom", 1, 2);
  e.speed = 2.0f;
  e.direction = kRight;  // already walking: only a blocked cell ahead makes it decide
  std::vector<engine::Vec2> decisions;
  for (int i = 0; i < 240 && decisions.size() < 8; ++i) {
    frame();
    if (decisions.empty() || decisions.back() != e.lastPos) decisions.push_back(e.lastPos);
    ASSERT_FLOAT_EQ(e.transform().position().y, cellCentre(1, 2).y) << "it never turns in the open";
  }
  // One decision per cell, each at the centre of the cell just reached, up to the wall.
  ASSERT_GE(decisions.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(decisions[i], cellCentre(1 + static_cast<int>(i), 2)) << i;
  // At the wall it picks among its free neighbours.
  EXPECT_NE(e.direction, kRight);
  EXPECT_NE(e.direction, kNoMovement);
}

TEST_F(EnemyTest, DecidesOnceMoreThanTheGridStepPastTheCentreAndSnapsOntoTheNextCentre) {
  load({
      "#######",  //
      "#.....#",  //
      "#######",  //
  });
  Enemy& e = spawn<Enemy>("Enemy/Shroom", 1, 1);
  e.speed = 2.0f;
  frame();  // starts: the corridor leaves only RIGHT
  ASSERT_EQ(e.direction, kRight);
  const float start = cellCentre(1, 1).x;
  // Holds the position one frame back, so the decision frame can be checked from both sides of the
  // threshold.
  float before = e.transform().position().x;
  for (int i = 0; i < 60; ++i) {
    frame();
    const float x = e.transform().position().x;
    if (e.lastPos.x != start) {
      // The frame that passed start + 0.95 put it on the next centre before moving on.
      EXPECT_GT(before + 2.0f / 60.0f, start + Enemy::DISTANCE_TO_CHANGE_DIRECTION);
      EXPECT_FLOAT_EQ(e.lastPos.x, start + 1.0f);
      // The step of the deciding frame starts from the snapped centre, so x ends 1.033 from the
      // start and the overshoot of the old step is not carried along.
      EXPECT_NEAR(x, start + 1.0f + 2.0f / 60.0f, 1e-4f);
      return;
    }
    before = x;
  }
  FAIL() << "no decision at the next cell";
}

TEST_F(EnemyTest, AWanderingEnemyStaysOnFreeCellsOfAMaze) {
  // Kept by name because the loop below looks cells up in it; load takes its own copy.
  const std::vector<std::string> rows = {
      "###########",  //
      "#...#.....#",  //
      "#.#.#.#B#.#",  //
      "#.........#",  //
      "#.#B#.#.#.#",  //
      "#.....#...#",  //
      "###########",  //
  };
  load(rows);
  Enemy& slime = spawn<Enemy>("Enemy/Slime", 1, 1);
  Enemy& bat = spawn<Enemy>("Enemy/Bat", 9, 5);
  slime.speed = bat.speed = 3.0f;
  std::set<std::pair<int, int>> visited;
  // That is 15 seconds, or up to 45 cells for each enemy at speed 3. The fixture seeds the random
  // generator, so the walk can be repeated.
  for (int i = 0; i < 900; ++i) {
    frame();
    for (Enemy* e : {&slime, &bat}) {
      auto [c, r] = cellOf(e->transform().position());
      // Only a dot counts as free, so standing on a breakable block fails just as a wall does.
      ASSERT_EQ(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], '.') << c << "," << r;
      visited.insert({c, r});
    }
  }
  EXPECT_GT(visited.size(), 12u) << "they wander the maze";
}

TEST_F(EnemyTest, ABoxedInEnemyStandsAndTriesAgainEveryFrame) {
  load({
      "#####",  //
      "#.B.#",  //
      "#B.B#",  //
      "#.B.#",  //
      "#####",  //
  });
  Enemy& e = spawn<Enemy>("Enemy/Slime", 2, 2);
  frames(30);
  EXPECT_EQ(e.direction, kNoMovement);
  EXPECT_EQ(e.transform().position(), cellCentre(2, 2));
  scene().destroy(*blocks[0]);  // the block above
  frames(2);
  EXPECT_EQ(e.direction, kUp);
}

TEST_F(EnemyTest, AChaserFollowsTheShortestWayToTheHeroAndTurnsWhenTheHeroMoves) {
  load({
      "###########",  //
      "#.........#",  //
      "#.#.#B#.#.#",  //
      "#.........#",  //
      "#.#.#.#.#.#",  //
      "#P........#",  //
      "###########",  //
  });
  // Held for the whole test, because the map change announced after the hero moves must still
  // reach WayFinder.
  engine::rx::Subscription follow = WayFinder::followMapChanges();  // as the scene controller does
  Enemy& e = spawn<Enemy>("Enemy/Knight", 9, 1);
  e.isFollowThePlayer = true;
  std::vector<engine::Vec2> path;
  for (int i = 0; i < 600; ++i) {
    frame();
    if (path.empty() || path.back() != e.lastPos) path.push_back(e.lastPos);
    // The loop ends at the decision made on the hero's own cell; 600 frames is only an upper
    // limit.
    if (e.lastPos == heroes[0]->transform().position()) break;
  }
  ASSERT_EQ(path.back(), cellCentre(1, 5));
  // The starting cell is in the list too, so 12 steps give 13 entries.
  EXPECT_EQ(path.size(), 13u) << "12 steps: 8 left and 4 down, no detour";

  // The hero walks off; its cell change rebuilds the field and the chaser turns after it.
  heroes[0]->transform().setPosition(cellCentre(9, 5));
  GameEventStream::setMapChangedStream();
  for (int i = 0; i < 600 && e.lastPos != cellCentre(9, 5); ++i) frame();
  EXPECT_EQ(e.lastPos, cellCentre(9, 5));
}

TEST_F(EnemyTest, ACoinKindWandersUntilTheClockMakesItChase) {
  load({
      "#####",  //
      "#P..#",  //
      "#####",  //
  });
  Enemy& coin = spawn<Enemy>("Enemy/CoinGoblin", 3, 1);
  EXPECT_FALSE(coin.isFollowThePlayer) << "the template chases, the Coin kind does not";
  Enemy& released = spawn<Enemy>("Enemy/CoinGoblin", 2, 1);
  released.isFollowThePlayer = true;  // what the clock's release does right after creating it
  // This frame starts both goblins. A flag set between creation and start has to survive the
  // start, while the untouched goblin stays a wanderer.
  frame();
  EXPECT_TRUE(released.isFollowThePlayer);
  EXPECT_FALSE(coin.isFollowThePlayer);
}

TEST_F(EnemyTest, AnEnemyWalkingIntoABombTurnsBackAtOnce) {
  load({
      "###",  //
      "#.#",  //
      "#.#",  //
      "#.#",  //
      "#.#",  //
      "#P#",  //
      "###",  //
  });
  // The hero still stands on the bomb it planted, so the bomb does not block yet.
  placeBomb(1, 5, 1);
  Enemy& e = spawn<Enemy>("Enemy/Shroom", 1, 1);
  e.speed = 2.0f;
  e.direction = static_cast<int>(Directions::DOWN);
  // By the end the enemy is walking back up, so its final position would not show how far it got;
  // the lowest point does.
  float lowest = e.transform().position().y;
  // The three cells down to row 4 take 90 frames at speed 2, which leaves 30 for touching the bomb
  // and turning.
  for (int i = 0; i < 120; ++i) {
    frame();
    lowest = std::min(lowest, e.transform().position().y);
  }
  EXPECT_EQ(e.direction, kUp);
  EXPECT_LT(lowest, cellCentre(1, 4).y) << "it stepped towards the bomb";
  // The centres of rows 4 and 5 are at y 1.5 and 0.5, so the turning point must lie between 1.3
  // and 1.5.
  EXPECT_GT(lowest, cellCentre(1, 5).y + 0.8f) << "and turned as soon as it touched it";
}

TEST_F(EnemyTest, ABlastKillsTheEnemyScoresItShowsThePopUpAndRemovesIt) {
  load({
      "#######",  //
      "#.....#",  //
      "#######",  //
  });
  std::vector<std::int32_t> counts;
  auto watch = GameEventStream::getNumbersOfEnemyStream().subscribe(
      [&](const std::int32_t& n) { counts.push_back(n); });
  Enemy& e = spawn<Enemy>("Enemy/Slime", 3, 1, 4);
  e.speed = 0.0f;  // stands in the blast's way
  frame();
  EXPECT_EQ(enemyCount(), 1);

  placeBomb(1, 1, 3).BombExplosion();
  frames(4);  // the contact lasts over two physics steps
  ASSERT_EQ(count("enemy_killed"), 1);
  const auto& killed = events.back();
  EXPECT_EQ(killed["kind"], "Slime");
  EXPECT_EQ(killed["id"], 4);
  EXPECT_EQ(killed["points"], 100);
  ASSERT_EQ(scored.size(), 1u);
  EXPECT_EQ(scored[0], std::make_pair(test_support::RecordedLinks::Panel::Campaign, 100));
  EXPECT_TRUE(e.isDead());
  EXPECT_TRUE(e.gameObject().getComponent<engine::Animator>()->getBool("isDeath"));
  EXPECT_EQ(e.gameObject().getComponent<engine::BoxCollider>(), nullptr);
  auto popUp = BaseEnemy::scorePopUpOf(e.gameObject());
  ASSERT_TRUE(popUp);
  EXPECT_EQ(popUp->popUpTemplate, engine::Resources::load("Points"));
  EXPECT_EQ(popUp->points, 100);

  // The death plays once; then the end-of-animation hook removes the enemy and shows its
  // score where it died.
  engine::ObjectRef ref(e.gameObject());
  const engine::Vec2 diedAt = e.transform().position();
  Points* shown = nullptr;
  for (int i = 0; i < 60 && !shown; ++i) {
    frame();
    for (Points* p : scene().findObjectsOfType<Points>()) shown = p;
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->points, 100);
  EXPECT_EQ(shown->transform().position(), diedAt);
  frames(2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(enemyCount(), 0);
  EXPECT_EQ(count("enemy_killed"), 1);
  EXPECT_EQ(counts, (std::vector<std::int32_t>{0, 1, 0}));
}

TEST_F(EnemyTest, TheScoreGoesToTheCampaignOrSurvivalPanelAndNowhereInBattle) {
  using Panel = test_support::RecordedLinks::Panel;
  Session::get().points = 1000;  // the running score the kill adds to
  EnemyScore::award(nullptr, 100, "Stage 2-3");
  EnemyScore::award(nullptr, 200, "Survival");
  EnemyScore::award(nullptr, 300, "Battle");
  EXPECT_EQ(scored, (std::vector<test_support::RecordedLinks::Score>{{Panel::Campaign, 1100},
                                                                     {Panel::Survival, 1300}}));
}

TEST_F(EnemyTest, ATeleportJumpsToAFreeCellOfTheLeftHalfAwayFromHeroesAndHidesTheEnemyForTwoSeconds) {
  load({
      "#############",  //
      "#...........#",  //
      "#.#.#.#.#.#.#",  //
      "#...........#",  //
      "#.#.#.#.#.#P#",  //
      "#...........#",  //
      "#############",  //
  });
  Enemy& e = spawn<Enemy>("Enemy/Owl", 11, 1);
  // At 100 percent the jump does not depend on chance.
  e.percentToTeleport = 100.0f;
  frames(2);
  ASSERT_TRUE(e.isTeleporting);
  EXPECT_EQ(e.gameObject().tag, "Untagged");
  // randomPos is the corner of the target cell, so half a unit on each axis gives its centre.
  const engine::Vec2 at = e.randomPos + engine::Vec2{0.5f, 0.5f};
  EXPECT_TRUE(isCellCentre(at));
  auto [c, r] = cellOf(at);
  EXPECT_LE(c, 6) << "left half";
  // The inner pillars stand where column and row are both even, so one odd coordinate is enough
  // for floor.
  EXPECT_TRUE(c % 2 == 1 || r % 2 == 1) << "a floor cell";
  const engine::Vec2 hero = heroes[0]->transform().position();
  // A cell is too near only if both offsets are at most 3; 4 across and 0 down would be far
  // enough.
  EXPECT_FALSE(std::fabs(at.x - hero.x) <= 3.0f && std::fabs(at.y - hero.y) <= 3.0f);

  // Rules out a second jump while the first runs out; 125 frames is just over the two seconds.
  e.percentToTeleport = 0.0f;
  frames(125);
  EXPECT_FALSE(e.isTeleporting);
  EXPECT_EQ(e.gameObject().tag, "Enemy");
}

TEST_F(EnemyTest, TouchingAnEnemyHitsTheHeroExceptWhileTheEnemyTeleports) {
  const test_support::TempDataDir dataDir("detonaut-enemy");
  load({
      "#######",  //
      "#.....#",  //
      "#######",  //
  });
  auto& heroObject = scene().instantiate(*engine::Resources::load("Player"), cellCentre(1, 1));
  auto* hero = heroObject.getComponent<Player>();
  hero->playerNumber = 1;
  hero->walls = walls;

  // A teleporting enemy on the hero's cell is harmless while it flickers.
  Enemy& ghost = spawn<Enemy>("Enemy/Owl", 1, 1);
  ghost.speed = 0.0f;
  ghost.percentToTeleport = 0.0f;
  ghost.isTeleporting = true;  // as just after its jump
  ghost.gameObject().tag = "Untagged";
  frames(30);
  EXPECT_EQ(count("hero_hit"), 0);

  // Once it shows again, the contact hits.
  frames(120);
  EXPECT_EQ(ghost.gameObject().tag, "Enemy");
  EXPECT_GE(count("hero_hit"), 1);

  // Clears the scene while the temporary directory still exists; TearDown would do so only after
  // the directory object is gone.
  engine::SceneManager::reset();
}

}  // namespace
}  // namespace game::enemytest
