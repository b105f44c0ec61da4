// SPDX-License-Identifier: GPL-3.0-or-later
// BlackDetonaut: a plain wanderer while other enemies live; alone, its force field, its
// series of four bombs, its teleports with the shield and the fire cross after them; its
// hits; and the client's copy.
#include <gtest/gtest.h>

#include <cmath>

#include "BossTestLevel.h"
#include "game/enemies/BlackDetonaut.h"
#include "game/enemies/Enemy.h"
#include "game/player/Bomb.h"

namespace game::enemytest {
namespace {

// Drives a boss through its two phases in a live hall and checks its state flags, bombs, fire and
// position at chosen frames. The teleport chance acts as the switch: 0 keeps the boss walking, 100
// makes its next decision a teleport, and tests set it back to 0 to prevent a second one. Teleport
// targets are narrowed to one cell where the landing place matters. The last test replays the
// host's recorded frames to a client boss and compares the outcome.
const std::vector<std::string> kHall = {
    "###########",  //
    "#.........#",  //
    "#.#.#.#.#.#",  //
    "#.........#",  //
    "#.#.#.#.#.#",  //
    "#.........#",  //
    "###########",  //
};

class BlackDetonautTest : public BossKindTest<BlackDetonaut> {
 protected:
  std::vector<engine::Vec2> bombCells() {
    std::vector<engine::Vec2> out;
    for (engine::GameObject* o : scene().findGameObjectsWithTag("Bomb"))
      out.push_back(o->transform().position());
    return out;
  }
  // Fire shares the "Enemy" tag with ordinary creatures, so only the object's name tells them
  // apart.
  int fireCells() {
    int n = 0;
    for (engine::GameObject* o : scene().findGameObjectsWithTag("Enemy"))
      n += o->name == "Dark Fire Cross" ? 1 : 0;
    return n;
  }
};

TEST_F(BlackDetonautTest, WhileAnotherEnemyLivesItOnlyWandersThenItsTricksBegin) {
  arena(kHall);
  BlackDetonaut& boss = spawnBoss(kBlackDetonautName, 1, 1);
  // With a certain chance, ten seconds without a teleport can only be due to the escort, not to
  // luck.
  boss.percentToTeleport = 100.0f;
  Enemy& escort = spawn<Enemy>("Enemy/Slime", 9, 5, 2);
  for (int i = 0; i < 600; ++i) {
    frame();
    ASSERT_FALSE(boss.hasTeleport);
    ASSERT_FALSE(boss.isForceFieldActive());
  }
  EXPECT_FALSE(boss.isNoEnemy);
  EXPECT_TRUE(bombCells().empty());
  EXPECT_EQ(fireCells(), 0);

  scene().destroy(escort.gameObject());
  frames(2);
  EXPECT_TRUE(boss.isNoEnemy);
  EXPECT_EQ(count("boss_phase"), 2) << "escorted, then alone";
  frames(120);
  EXPECT_TRUE(boss.hasTeleport) << "with a sure chance it teleports at its next decision";
}

TEST_F(BlackDetonautTest, AloneItLaysFourBombsInARowEachTimeItsFieldRisesAndIsShieldedMeanwhile) {
  arena(kHall);
  BlackDetonaut& boss = spawnBoss(kBlackDetonautName, 1, 1);
  // A teleport would cut the bomb series short, so it is ruled out here.
  boss.percentToTeleport = 0.0f;
  frame();
  ASSERT_TRUE(boss.isNoEnemy);
  frames(60);
  EXPECT_FALSE(boss.isForceFieldActive());
  EXPECT_TRUE(bombCells().empty()) << "no bombs while the field is down";

  // The field rises a little after two seconds; the series follows the boss's path.
  std::vector<engine::Vec2> laid;
  // Bombs are polled every frame and each new cell is kept once, in the order laid, so one that
  // explodes before the loop ends is still counted.
  for (int i = 0; i < 165; ++i) {
    frame();
    for (engine::Vec2 b : bombCells())
      if (std::find(laid.begin(), laid.end(), b) == laid.end()) laid.push_back(b);
  }
  ASSERT_TRUE(boss.isForceFieldActive());
  const engine::Vec2 at = WayFinder::CorrectedPosition(boss.transform().position());
  // Stopped so that the boss stays on the cell the blast is about to cover; otherwise an unchanged
  // life could just mean a miss.
  boss.speed = 0.0f;
  blast(static_cast<int>(std::floor(at.x)) + 10, 5 - static_cast<int>(std::floor(at.y)));
  EXPECT_EQ(boss.life, 3) << "shielded";
  ASSERT_EQ(laid.size(), 4u);
  // The sum of both offsets is 1 only for a direct neighbour; a diagonal step or a skipped cell
  // would give 2.
  for (std::size_t k = 1; k < laid.size(); ++k)
    EXPECT_FLOAT_EQ(std::fabs(laid[k].x - laid[k - 1].x) + std::fabs(laid[k].y - laid[k - 1].y), 1.0f)
        << "one bomb on each new cell";
  EXPECT_EQ(boss.plantedBombs, 0);
  EXPECT_FALSE(boss.canSpawnBomb) << "the series waits for the next rise";
  for (engine::GameObject* o : scene().findGameObjectsWithTag("Bomb"))
    EXPECT_EQ(o->getComponent<Bomb>()->explosionRange, boss.bombRange);
}

TEST_F(BlackDetonautTest, ATeleportEndsTheSeriesAndAfterItTheBossShieldsItselfThrowsFireAndWalksOn) {
  arena(kHall);
  // Must come after the arena is built, because building it sets the teleport bounds to the whole
  // hall.
  onlyTarget(5, 3);
  BlackDetonaut& boss = spawnBoss(kBlackDetonautName, 1, 1);
  boss.percentToTeleport = 0.0f;
  frame();
  // Puts the boss in the middle of a series, two bombs laid, so that the reset by the teleport can
  // be seen.
  boss.canSpawnBomb = true;
  boss.plantedBombs = 2;
  boss.percentToTeleport = 100.0f;
  while (!boss.hasTeleport) frame();
  boss.percentToTeleport = 0.0f;
  EXPECT_EQ(boss.plantedBombs, 0);
  EXPECT_FALSE(boss.canSpawnBomb);
  while (boss.isVanishing()) frame();
  // Vanishing is only the first part of a teleport. The boss is back on the target cell now, but
  // hasTeleport stays set while it stands there, with neither shield nor fire yet.
  frames(2);
  EXPECT_EQ(boss.transform().position(), cellCentre(5, 3));
  EXPECT_FALSE(boss.isForceFieldActive());
  EXPECT_EQ(fireCells(), 0);

  frames(60);  // a second after reappearing
  EXPECT_TRUE(boss.isForceFieldActive());
  EXPECT_GT(fireCells(), 0);
  EXPECT_EQ(boss.transform().position(), cellCentre(5, 3)) << "it stands by its fire";
  // Together with the 2 and 60 frames before, this makes 124 since it reappeared, just past the
  // 120 of two seconds.
  frames(62);  // two seconds: free to move
  EXPECT_FALSE(boss.hasTeleport);
  frames(30);
  EXPECT_NE(boss.transform().position(), cellCentre(5, 3));
}

TEST_F(BlackDetonautTest, TheMinorVariantTakesTwoHitsAndWaitsOnlyForEnemiesOtherThanItself) {
  arena(kHall);
  BlackDetonaut& boss = spawnBoss(kBlackDetonautMinorName, 1, 1);
  EXPECT_EQ(boss.gameObject().tag, "Enemy");
  frames(2);
  EXPECT_TRUE(boss.isNoEnemy) << "its own tag does not hold it back";
  EXPECT_EQ(boss.life, 2);
  // Each call takes one life rather than removing the boss outright, and two calls with no frame
  // between them both count.
  boss.DestroyGameObject();
  EXPECT_FALSE(boss.isDead());
  boss.DestroyGameObject();
  EXPECT_TRUE(boss.isDead());
  EXPECT_EQ(count("boss_hit"), 2);
}

TEST_F(BlackDetonautTest, TheClientRepeatsTheHostsTeleportShieldFireAndBombs) {
  beHost();
  arena(kHall);
  onlyTarget(5, 3);
  BlackDetonaut& host = spawnBoss(kBlackDetonautName, 1, 1, 6);
  host.percentToTeleport = 0.0f;
  frame();
  host.PlantTheBomb(cellCentre(1, 1));
  host.percentToTeleport = 100.0f;
  while (!host.hasTeleport) frame();
  host.percentToTeleport = 0.0f;
  while (host.hasTeleport) frame();
  const int hostFire = fireCells();
  ASSERT_GT(hostFire, 0);
  const auto hostBombs = bombCells();
  std::vector<int> tricks;
  // Tricks travel in the direction field of ordinary movement reports, so plain headings are
  // filtered out. What remains must be teleport, shield and fire, once each and in that order.
  for (const MovementInfo& m : sentInfos(6))
    if (m.direction == BlackDetonaut::kTeleportCode || m.direction == BlackDetonaut::kForceFieldCode ||
        m.direction == BlackDetonaut::kFireCrossCode)
      tricks.push_back(m.direction);
  EXPECT_EQ(tricks, (std::vector<int>{BlackDetonaut::kTeleportCode, BlackDetonaut::kForceFieldCode,
                                      BlackDetonaut::kFireCrossCode}));

  const std::vector<DetonautDTO> recorded = sent;
  beClient();
  // Rebuilding also widens the teleport bounds to the whole hall again, so the client can land on
  // the host's cell only by following the recorded frames.
  rebuild(kHall);
  BlackDetonaut& client = spawnBoss(kBlackDetonautName, 1, 1, 6);
  frames(2);
  // The host's whole run arrives within one frame, so teleport, shield, fire and bombs all show on
  // the client at once.
  deliver(recorded);
  EXPECT_EQ(bombCells(), hostBombs);
  EXPECT_TRUE(client.hasTeleport);
  EXPECT_TRUE(client.isForceFieldActive());
  EXPECT_EQ(fireCells(), hostFire);
  while (client.isVanishing()) frame();
  frame();
  // Compares cells rather than exact positions, by rounding to the cell centre first.
  EXPECT_EQ(WayFinder::CorrectedPosition(client.transform().position()), cellCentre(5, 3));
}

}  // namespace
}  // namespace game::enemytest
