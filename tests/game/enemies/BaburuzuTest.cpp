// SPDX-License-Identifier: GPL-3.0-or-later
// Baburuzu: the ring of bubbles it keeps, its three colours, bubbles that die in one blast,
// and the client's copy fed with what the host sent.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "BossTestLevel.h"
#include "game/enemies/Baburuzu.h"
#include "game/grid/EnemyIds.h"

namespace game::enemytest {
namespace {

// Steps a live level frame by frame with one boss in it and compares lives, colours, ids and
// events with what the rules predict. The boss is spawned with a chosen number of bubble slots,
// and tests that need its bubbles read them back through the boss's own references. Blasts or
// direct kills supply the hits. The last test records what the host sends, rebuilds the level as a
// client and replays those frames, so the host's values are saved before the rebuild.
const std::vector<std::string> kRoom = {
    "#########",  //
    "#.......#",  //
    "#.#.#.#.#",  //
    "#.......#",  //
    "#.#.#.#.#",  //
    "#.......#",  //
    "#########",  //
};

class BaburuzuTest : public BossLevelTest {
 protected:
  Baburuzu& spawnBoss(int column, int row, int slots, std::int32_t bossId = 1) {
    auto& b = spawn<Baburuzu>(bossTemplatePath(kBaburuzuName), column, row, bossId);
    b.spawnEnemies = slots;
    return b;
  }
  // A reference whose object is gone yields null and is skipped, so the result counts the bubbles
  // present now, not the entries in the ring.
  std::vector<Baburuzu*> liveBubbles(const Baburuzu& boss) {
    std::vector<Baburuzu*> out;
    for (const auto& ref : boss.bubbles)
      if (auto* o = ref.alive()) out.push_back(o->getComponent<Baburuzu>());
    return out;
  }
};

TEST_F(BaburuzuTest, TheBossFillsItsBubbleSlotsOneCellAtATimeAndRefillsAFreedOne) {
  for (int slots : {0, 3}) {
    SCOPED_TRACE(slots);
    rebuild(kRoom);
    // Each pass starts from known values, so the three bubbles must take ids 20, 21 and 22 and the
    // event count covers this pass alone.
    EnemyIds::active().next = 20;
    events.clear();
    Baburuzu& boss = spawnBoss(1, 1, slots);
    frames(2);
    EXPECT_EQ(static_cast<int>(liveBubbles(boss).size()), slots == 0 ? 0 : 1)
        << "never two bubbles on the boss's cell";
    frames(400);
    auto bubbles = liveBubbles(boss);
    ASSERT_EQ(static_cast<int>(bubbles.size()), slots);
    EXPECT_EQ(enemyCount(), 1 + slots) << "every bubble counts as an enemy";
    EXPECT_EQ(count("boss_minion"), slots);
    std::set<std::int32_t> ids;
    for (Baburuzu* b : bubbles) {
      ids.insert(b->id);
      EXPECT_EQ(b->gameObject().tag, "Enemy");
      EXPECT_FALSE(b->isHatching()) << "hatched by now";
    }
    if (slots == 0) continue;
    EXPECT_EQ(ids, (std::set<std::int32_t>{20, 21, 22}));

    // A popped bubble frees its slot once it is gone; the boss then drops a new one.
    bubbles[0]->DestroyGameObject();
    EXPECT_TRUE(bubbles[0]->isDead());
    frames(300);
    EXPECT_EQ(static_cast<int>(liveBubbles(boss).size()), 3);
    // The ring took 20 to 22 and the replacement 23, which leaves 24 as the next id: the popped
    // bubble's id is not used again.
    EXPECT_EQ(EnemyIds::active().next, 24);
  }
}

TEST_F(BaburuzuTest, AHatchingBubbleStaysWhereItWasDroppedThenWanders) {
  arena(kRoom);
  Baburuzu& boss = spawnBoss(1, 1, 1);
  frames(2);
  Baburuzu& bubble = *liveBubbles(boss).at(0);
  EXPECT_TRUE(bubble.isHatching());
  const engine::Vec2 dropped = bubble.transform().position();
  EXPECT_EQ(dropped, cellCentre(1, 1));
  frames(20);
  EXPECT_EQ(bubble.transform().position(), dropped);
  frames(120);
  EXPECT_FALSE(bubble.isHatching());
  EXPECT_NE(bubble.transform().position(), dropped);
}

TEST_F(BaburuzuTest, SixHitsTwoPerColourAndTheFlashShieldsTheBossButNotItsBubbles) {
  arena(kRoom);
  Baburuzu& boss = spawnBoss(1, 1, 1);
  frames(2);
  Baburuzu& bubble = *liveBubbles(boss).at(0);
  boss.speed = bubble.speed = 0.0f;  // both stay on the cell the blasts reach

  // Lasts four frames, three with the blast in place and one after its removal, so the flash is
  // still running when the next blast comes.
  blast(1, 1);
  EXPECT_EQ(boss.life, 1);
  EXPECT_TRUE(boss.isAnimOfDamagePlayed);
  EXPECT_TRUE(bubble.isDead()) << "a bubble dies in any blast";

  blast(1, 1);  // still flashing
  EXPECT_EQ(boss.life, 1);
  frames(60);

  // Colour is read after each hit. The first blast was hit one, so these are hits two to five: the
  // second turns the boss yellow, the fourth purple, and the sixth kills it. The blast during the
  // flash does not count, so seven blasts give six boss_hit events.
  const std::array<BossColor, 4> colours{BossColor::YELLOW, BossColor::YELLOW, BossColor::PURPLE,
                                         BossColor::PURPLE};
  for (BossColor expected : colours) {
    blast(1, 1);
    EXPECT_EQ(boss.color(), expected);
    EXPECT_FALSE(boss.isDead());
    frames(60);
  }
  blast(1, 1);
  EXPECT_TRUE(boss.isDead());
  EXPECT_EQ(count("boss_hit"), 6);
  EXPECT_EQ(count("boss_killed"), 1);
  EXPECT_TRUE(scored.empty()) << "a boss adds nothing to the score";
  engine::ObjectRef ref(boss.gameObject());
  frames(90);
  EXPECT_FALSE(ref) << "removed once its death has played";
}

TEST_F(BaburuzuTest, WithNoWeightedBehaviourTheBossPicksEveryFreeHeadingAlike) {
  arena({
      "#####",  //
      "#...#",  //
      "#...#",  //
      "#...#",  //
      "#####",  //
  });
  Baburuzu& boss = spawnBoss(2, 2, 0);
  // The centre cell has four open neighbours and these weights are zero, so 800 draws should give
  // about 200 per heading. A margin of 50 is roughly four standard deviations.
  boss.turningProbability = boss.turnBackProbability = boss.probabilityOfNotTurning = 0.0f;
  frame();
  boss.speed = 0.0f;
  std::array<int, 4> picked{};
  for (int i = 0; i < 800; ++i) {
    boss.ChangeDirection();
    // The heading indexes a four-entry array, so a larger value has to stop the test first.
    ASSERT_LT(boss.direction, 4);
    ++picked[static_cast<std::size_t>(boss.direction)];
  }
  for (int n : picked) EXPECT_NEAR(n, 200, 50);
}

TEST_F(BaburuzuTest, TheClientShowsTheHostsBubblesAndHitsWithoutMakingAnyItself) {
  beHost();
  arena(kRoom);
  EnemyIds::active().next = 5;
  Baburuzu& host = spawnBoss(1, 1, 2);
  frames(240);
  host.speed = 0.0f;
  const engine::Vec2 at = host.transform().position();
  // Inverts the level's cell layout: x = -8.5 gives -9 + 10 = column 1, and y = 4.5 gives 5 - 4 =
  // row 1.
  const int column = static_cast<int>(std::floor(at.x)) + 10, row = 5 - static_cast<int>(std::floor(at.y));
  for (int i = 0; i < 3; ++i) {
    blast(column, row);
    frames(60);
  }
  const BossColor hostColour = host.color();
  const int hostLife = host.life;
  // Every hit on the boss goes out as a death frame with its id, even while it lives on: three
  // hits, three frames.
  EXPECT_EQ(sentDeaths(1), 3);
  const auto announced = sentAnnouncements();
  ASSERT_EQ(announced.size(), 2u);
  for (const EnemySpawnInfo& a : announced) {
    EXPECT_EQ(a.name, kBubbleName);
    EXPECT_EQ(a.position, WayFinder::CorrectedPosition(a.position)) << "announced on a cell centre";
  }

  // The recorder stays subscribed after the switch to client, so replaying a copy keeps the list
  // from growing while it is walked.
  const std::vector<DetonautDTO> frames_ = sent;
  beClient();
  rebuild(kRoom);
  Baburuzu& client = spawnBoss(1, 1, 2);
  frames(30);
  EXPECT_TRUE(client.bubbles.empty() || liveBubbles(client).empty()) << "a client boss drops no bubbles";
  deliver(frames_);
  frames(2);
  EXPECT_EQ(client.color(), hostColour);
  EXPECT_EQ(client.life, hostLife);
  EXPECT_EQ(scene().findGameObjectsWithTag("Enemy").size(), 2u) << "the host's two bubbles";

  // A bubble the host popped before its announcement arrived never shows up.
  NetworkStateStream::setEnemyDeath(42);
  // The replay helper does create this bubble, so an unchanged count means it was removed again
  // within the next three frames.
  deliver({DetonautDTO(encodeEnemySpawnInfo({cellCentre(3, 3), 42, std::string(kBubbleName)}),
                       GameInfo::ENEMY_SPAWN)});
  frames(2);
  EXPECT_EQ(scene().findGameObjectsWithTag("Enemy").size(), 2u);
}

}  // namespace
}  // namespace game::enemytest
