// SPDX-License-Identifier: GPL-3.0-or-later
// EvilDetonaut: the normal and fire-spirit halves of its cycle, the four fireballs thrown
// once per spirit form, one blast to kill it in normal form and none in spirit form, its
// colours, and the client's copy.
#include <gtest/gtest.h>

#include "BossTestLevel.h"
#include "game/enemies/EvilDetonaut.h"
#include "game/enemies/FireBall.h"

namespace game::enemytest {
namespace {

// Drives the boss through its timed cycle and reads the result from its state, its object's name,
// the fireballs in the scene and the trace events. A test lays out the yard with arena, spawns the
// boss and runs a frame to start it; from there it either plays the seconds out or sets the boss's
// clock by hand. The last test records what a host sends and delivers it to a client's boss with
// the same id, so the two share nothing but those messages.
const std::vector<std::string> kYard = {
    "#############",  //
    "#...........#",  //
    "#.#.#.#.#.#.#",  //
    "#...........#",  //
    "#.#.#.#.#.#.#",  //
    "#...........#",  //
    "#############",  //
};

class EvilDetonautTest : public BossLevelTest {
 protected:
  EvilDetonaut& spawnBoss(TypeOfDetonaut type, int column, int row, std::int32_t bossId = 1) {
    return spawn<EvilDetonaut>(bossTemplatePath(evilDetonautName(type)), column, row, bossId);
  }
  // Searches by tag first and then by component, because the tag alone does not tell a fireball
  // from another enemy. The pointers belong to the scene, so ask again after running frames rather
  // than keeping the list.
  std::vector<FireBall*> fireBalls() {
    std::vector<FireBall*> out;
    for (engine::GameObject* o : scene().findGameObjectsWithTag("Enemy"))
      if (auto* f = o->getComponent<FireBall>()) out.push_back(f);
    return out;
  }
};

TEST_F(EvilDetonautTest, FourSecondsNormalThenASpiritThatThrowsFourFireballsOnceAndStandsASecond) {
  arena(kYard);
  EvilDetonaut& e = spawnBoss(TypeOfDetonaut::RedDetonaut, 1, 1);
  frame();
  const engine::Vec2 start = e.transform().position();
  frames(10);
  EXPECT_NE(e.transform().position(), start) << "a fresh one walks at once";
  // 1 + 10 + 220 frames make 231, or 3.85 s at 60 frames a second: just short of the change.
  frames(220);  // under four seconds
  EXPECT_FALSE(e.isFireSpirit());
  EXPECT_EQ(e.gameObject().name, EvilDetonaut::kNormalName);
  EXPECT_TRUE(fireBalls().empty());

  // The change waits for a decision, so its exact frame is not fixed. The cap of 60 frames makes a
  // boss that never changes fail the test instead of hanging it.
  int framesToSpirit = 0;
  while (!e.isFireSpirit() && framesToSpirit < 60) {
    frame();
    ++framesToSpirit;
  }
  ASSERT_TRUE(e.isFireSpirit()) << "at its first decision after four seconds";
  EXPECT_EQ(e.gameObject().name, EvilDetonaut::kSpiritName);
  auto balls = fireBalls();
  ASSERT_EQ(balls.size(), 4u);
  std::vector<int> ways;
  for (FireBall* b : balls) ways.push_back(b->direction);
  std::sort(ways.begin(), ways.end());
  EXPECT_EQ(ways, (std::vector<int>{0, 1, 2, 3}));

  const engine::Vec2 thrownAt = e.transform().position();
  // 50 frames are 0.83 s, still within the stand; the 30 after them make 1.33 s, past it.
  frames(50);
  EXPECT_EQ(e.transform().position(), thrownAt) << "it stands about a second";
  frames(30);
  EXPECT_NE(e.transform().position(), thrownAt) << "then walks on as a spirit";
  EXPECT_TRUE(e.isFireSpirit());
  EXPECT_EQ(count("boss_phase"), 1) << "no second throw in the same form";

  // 50 + 30 + 180 frames are 4.33 s since the throw, enough for the spirit's four seconds to end.
  frames(180);  // past the four seconds of the spirit
  EXPECT_FALSE(e.isFireSpirit());
  EXPECT_EQ(e.gameObject().name, EvilDetonaut::kNormalName);
  EXPECT_EQ(count("boss_phase"), 2);
}

TEST_F(EvilDetonautTest, OneBlastKillsTheNormalFormAndNoneTheSpirit) {
  arena(kYard);
  EvilDetonaut& e = spawnBoss(TypeOfDetonaut::GreenDetonaut, 5, 3);
  frame();
  // Without speed the boss stays on cell (5, 3), where both blasts are aimed.
  e.speed = 0.0f;
  // A clock just past fireSpiritTime, with the turn allowed, lets a direct ChangeDirection make
  // the spirit without playing four seconds.
  e.countTime = e.fireSpiritTime + 0.1f;
  e.canTurnToFireSpirit = true;
  e.ChangeDirection();
  ASSERT_TRUE(e.isFireSpirit());
  e.countTime = e.fireSpiritTime + 0.1f;  // a spirit for a while yet
  blast(5, 3);
  EXPECT_FALSE(e.isDead()) << "a blast does nothing to a spirit";

  // Zero puts the clock back in the normal half, and the next frame takes the boss out of its
  // spirit form.
  e.countTime = 0.0f;
  frame();
  ASSERT_FALSE(e.isFireSpirit());
  blast(5, 3);
  EXPECT_TRUE(e.isDead());
  EXPECT_FALSE(e.isAnimOfDamagePlayed) << "no flash: it simply dies";
  EXPECT_EQ(count("boss_killed"), 1);
}

TEST_F(EvilDetonautTest, EachLookPlaysItsOwnClips) {
  arena(kYard);
  // Odd columns of row 1 keep the bosses two cells apart: look 0 stands in column 1, look 2 in
  // column 5. The look also serves as the id, so no two share one.
  for (int t = 0; t < kTypeOfDetonautCount; ++t) {
    const auto type = static_cast<TypeOfDetonaut>(t);
    EvilDetonaut& e = spawnBoss(type, 1 + 2 * t, 1, t);
    frame();
    EXPECT_EQ(e.gameObject().getComponent<engine::Animator>()->clipForState("Front"),
              engine::AnimationClip::load("Enemy/Evil Detonaut/" + std::string(typeOfDetonautName(type)) +
                                          "/Front"))
        << typeOfDetonautName(type);
  }
}

TEST_F(EvilDetonautTest, TheClientTakesTheHostsFormsAndDiesByTheHostsReportEvenAsASpirit) {
  beHost();
  arena(kYard);
  EvilDetonaut& host = spawnBoss(TypeOfDetonaut::BlueDetonaut, 1, 1, 8);
  frames(300);
  ASSERT_TRUE(host.isFireSpirit());
  // A copy, so the replay does not depend on what happens to the sent list after the switch to
  // client.
  const std::vector<DetonautDTO> recorded = sent;

  beClient();
  rebuild(kYard);
  EvilDetonaut& client = spawnBoss(TypeOfDetonaut::BlueDetonaut, 1, 1, 8);
  frames(2);
  deliver(recorded);
  EXPECT_TRUE(client.isFireSpirit());
  EXPECT_EQ(client.gameObject().name, EvilDetonaut::kSpiritName);
  EXPECT_EQ(fireBalls().size(), 4u);

  // The text "8" is the id given at the spawn; the client is still a spirit here, the form a blast
  // cannot kill.
  deliver({DetonautDTO(std::string_view("8"), GameInfo::ENEMY_DEATH)});
  EXPECT_TRUE(client.isDead());
}

}  // namespace
}  // namespace game::enemytest
