// SPDX-License-Identifier: GPL-3.0-or-later
// Spidfire: the force field that shields it half of the time, the one-in-four fire cross
// when the field goes up, its colours and hits, and the client's copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BossTestLevel.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/BossFire.h"
#include "game/enemies/BossHitPips.h"
#include "game/enemies/Spidfire.h"
#include "game/player/Player.h"
#include "support/TempDataDir.h"

namespace game::enemytest {
namespace {

// Tests the boss by setting its clock, speed and flags directly and by playing frames, then reads
// its colour, hits left, trace events and the fire objects in the scene. Speed is set to zero
// where a blast or a fire cross needs a known cell. A throw is asked for with isSpawningFire and
// carried out at the next decision, either by calling ChangeDirection or within a frame. The last
// test replays a host's messages on a client and compares both crosses cell by cell.
class SpidfireTest : public BossKindTest<Spidfire> {
 protected:
  // Returns positions by value, so a result stays usable after the scene is rebuilt. They are
  // sorted by x and then y, because two lists can be compared only if both have the same order.
  std::vector<engine::Vec2> fireCells() {
    std::vector<engine::Vec2> out;
    for (engine::GameObject* o : scene().findGameObjectsWithTag("Enemy"))
      if (o->name == "Fire Cross") out.push_back(o->transform().position());
    std::sort(out.begin(), out.end(),
              [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    return out;
  }
};

// Has no pillars, so from (5, 3) there are four free cells to each side and two above and below.
const std::vector<std::string> kOpen = {
    "###########",  //
    "#.........#",  //
    "#.........#",  //
    "#.........#",  //
    "#.........#",  //
    "#.........#",  //
    "###########",  //
};

TEST_F(SpidfireTest, BlastsHurtItOnlyWhileItsFieldIsDown) {
  arena(kOpen);
  Spidfire& boss = spawnBoss(kSpidfireName, 5, 3);
  frame();
  boss.speed = 0.0f;
  // 51 frames with the first one, or 0.85 s.
  frames(50);  // under a second: the field is down
  EXPECT_FALSE(boss.isForceFieldActive());
  auto* pips = boss.gameObject().getComponent<BossHitPips>();
  ASSERT_NE(pips, nullptr) << "the boss shows the hits it has left";
  const int before = boss.hitsLeft();
  EXPECT_GT(before, 1);
  EXPECT_TRUE(pips->wantsDraw());
  blast(5, 3);
  // The colour tells the hits taken: yellow after the first, purple after the second, red after
  // the third.
  EXPECT_EQ(boss.color(), BossColor::YELLOW);
  EXPECT_EQ(boss.hitsLeft(), before - 1) << "one pip fewer";
  EXPECT_TRUE(boss.isAnimOfDamagePlayed);
  frame();
  EXPECT_TRUE(boss.spriteRenderer->silhouette) << "and it flashes";

  // At least 142 frames have run by the end of this step, about 2.4 s, which is inside the raised
  // half.
  frames(90);  // past two seconds: up
  ASSERT_TRUE(boss.isForceFieldActive());
  EXPECT_TRUE(boss.forceField.get()->activeSelf()) << "the shield shows";
  blast(5, 3);
  EXPECT_EQ(boss.color(), BossColor::YELLOW) << "shielded";

  // Brings the total to at least 272 frames, about 4.5 s, so the second raised-to-lowered change
  // is behind it.
  frames(130);  // past four seconds: down again
  EXPECT_FALSE(boss.isForceFieldActive());
  blast(5, 3);
  EXPECT_EQ(boss.color(), BossColor::PURPLE);
  EXPECT_EQ(count("boss_hit"), 2);
  EXPECT_EQ(boss.hitsLeft(), before - 2) << "the shielded blast took none";
}

TEST_F(SpidfireTest, TheChanceOfFireIsDrawnOncePerRaisedFieldOneTimeInFour) {
  arena(kOpen);
  Spidfire& boss = spawnBoss(kSpidfireName, 5, 3);
  frame();
  int fires = 0;
  const int halves = 400;
  for (int i = 0; i < halves; ++i) {
    // Setting the clock by hand jumps between the halves, so 400 cycles need no frames. Below
    // forceFieldTime the field is down and above it the field is up.
    boss.countTime2 = 0.5f;  // down: the chance comes back
    boss.FireForceAnimation();
    EXPECT_FALSE(boss.isSpawningFire);
    boss.countTime2 = boss.forceFieldTime + 0.5f;  // up: one draw
    boss.FireForceAnimation();
    const bool drawn = boss.isSpawningFire;
    for (int k = 0; k < 5; ++k) boss.FireForceAnimation();  // later frames of the same half
    EXPECT_EQ(boss.isSpawningFire, drawn) << "no second draw in one half";
    EXPECT_EQ(boss.doNotMove, drawn) << "it stands for its fire";
    fires += drawn ? 1 : 0;
  }
  // 400 draws at one in four give 100 on average with a spread of about 8.7, so a margin of 30 is
  // roughly three and a half spreads.
  EXPECT_NEAR(fires, halves / 4, 30);
}

TEST_F(SpidfireTest, TheFireCrossStopsBeforeWallsAndBlocksAndLeavesItsOwnCell) {
  arena({
      "###########",  //
      "#.........#",  //
      "#....#....#",  //
      "#.#.......#",  //
      "#.........#",  //
      "#.........#",  //
      "#....B....#",  //
      "#.........#",  //
      "###########",  //
  });
  Spidfire& boss = spawnBoss(kSpidfireName, 5, 3);
  frame();
  boss.speed = 0.0f;
  boss.countTime2 = 0.0f;
  boss.isSpawningFire = true;
  // The throw uses up the request, so a later decision does not repeat it.
  boss.ChangeDirection();
  EXPECT_FALSE(boss.isSpawningFire);
  // Up: the wall right above, no fire. Right: the full four cells. Down: two cells, then
  // the block. Left: two cells, then the pillar.
  std::vector<engine::Vec2> expected = {cellCentre(6, 3), cellCentre(7, 3), cellCentre(8, 3),
                                        cellCentre(9, 3), cellCentre(5, 4), cellCentre(5, 5),
                                        cellCentre(4, 3), cellCentre(3, 3)};
  std::sort(expected.begin(), expected.end(),
            [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  EXPECT_EQ(fireCells(), expected);
  EXPECT_EQ(count("boss_phase"), 1);

  // The fire burns out on its own.
  frames(150);
  // 150 frames are 2.5 s.
  EXPECT_TRUE(fireCells().empty());
}

TEST_F(SpidfireTest, AHeroCaughtInTheFireCrossIsHit) {
  const test_support::TempDataDir dataDir("detonaut-spidfire");
  arena(kOpen);
  // Three cells to the right of the boss, inside the four-cell reach of the cross.
  auto& heroObject = scene().instantiate(*engine::Resources::load("Player"), cellCentre(8, 3));
  heroObject.getComponent<Player>()->playerNumber = 1;
  heroObject.getComponent<Player>()->walls = walls;
  Spidfire& boss = spawnBoss(kSpidfireName, 5, 3);
  frame();
  boss.speed = 0.0f;
  boss.isSpawningFire = true;
  boss.ChangeDirection();
  frames(10);
  EXPECT_GE(count("hero_hit"), 1);
  // Resets the scene here, not just in TearDown, because dataDir is destroyed when the test body
  // ends and the hero should be gone before it.
  engine::SceneManager::reset();
}

TEST_F(SpidfireTest, TheBossDiesAtItsThirdHitAndTheMinorVariantAtItsSecond) {
  struct Case {
    std::string_view name;
    int hits;
    BossColor last;
  };
  for (const Case& c :
       {Case{kSpidfireName, 3, BossColor::RED}, Case{kSpidfireMinorName, 2, BossColor::PURPLE}}) {
    SCOPED_TRACE(c.name);
    rebuild(kOpen);
    Spidfire& boss = spawnBoss(c.name, 5, 3);
    frame();
    // Calls the hit directly, so neither a blast nor the state of the field plays a part. The
    // check before each call proves that no earlier hit kills: the minor variant must outlive its
    // first and die at its second.
    for (int hit = 1; hit <= c.hits; ++hit) {
      EXPECT_FALSE(boss.isDead());
      boss.DestroyGameObject();
    }
    EXPECT_TRUE(boss.isDead());
    EXPECT_EQ(boss.color(), c.last);
  }
}

TEST_F(SpidfireTest, TheClientThrowsTheHostsFireCrossAndTakesItsHits) {
  beHost();
  arena(kOpen);
  Spidfire& host = spawnBoss(kSpidfireName, 5, 3, 3);
  frames(30);
  host.speed = 0.0f;
  // Taken after the speed is zeroed, so it is still the cell from which the fire is thrown.
  const engine::Vec2 at = WayFinder::CorrectedPosition(host.transform().position());
  host.isSpawningFire = true;
  // Here the throw comes out of an ordinary frame, not a direct call to ChangeDirection.
  host.direction = static_cast<int>(Directions::NO_MOVEMENT);
  frame();
  const auto hostFire = fireCells();
  ASSERT_FALSE(hostFire.empty());
  host.DestroyGameObject();
  host.sendDeath();
  const auto reports = sentInfos(3);
  // Searches all reports, since the walk before the throw and the hit after it may have sent
  // others.
  EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [&](const MovementInfo& m) {
    return m.direction == Spidfire::kFireCrossCode && m.position == at;
  }));

  const std::vector<DetonautDTO> recorded = sent;
  beClient();
  rebuild(kOpen);
  Spidfire& client = spawnBoss(kSpidfireName, 5, 3, 3);
  frames(2);
  EXPECT_TRUE(fireCells().empty());
  deliver(recorded);
  EXPECT_EQ(fireCells(), hostFire);
  // The host walked for 30 frames before it threw, so the client has to take this position from
  // the messages.
  EXPECT_EQ(client.transform().position(), at);
  EXPECT_EQ(client.color(), BossColor::YELLOW);
}

}  // namespace
}  // namespace game::enemytest
