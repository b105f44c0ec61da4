// SPDX-License-Identifier: GPL-3.0-or-later
// WrapMan: teleports to free cells, the harmless flicker after showing up, its four hits
// (two for the minor variant) and the client's copy.
#include <gtest/gtest.h>

#include "BossTestLevel.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/WrapMan.h"
#include "game/player/Player.h"
#include "support/TempDataDir.h"

namespace game::enemytest {
namespace {

// Follows the boss through a teleport: vanishing, showing up at the target cell, flickering
// without its "Boss" tag, and then being dangerous again. The tests steer this through
// percentToTeleport, where 100 forces a teleport and 0 forbids it, and usually drop it to 0 once
// the first has begun so that no second one disturbs the checks. Positions, tag, sprite alpha and
// trace events show the result. The client test replays the host's messages to get the same
// teleport.
const std::vector<std::string> kMaze = {
    "###########",  //
    "#.........#",  //
    "#.#B#.#B#.#",  //
    "#.........#",  //
    "#.#.#B#.#.#",  //
    "#.........#",  //
    "###########",  //
};

class WrapManTest : public BossKindTest<WrapMan> {
 protected:
  // Turns a cell's corner back into its drawn character, undoing the level's placing at (-10 + c,
  // 5 - r): corner (-7, 2) gives column 3, row 3. The corner must have whole coordinates and lie
  // on the map, because the results index the rows directly.
  char cellAt(const std::vector<std::string>& rows, engine::Vec2 corner) const {
    const int c = static_cast<int>(corner.x) + 10, r = 5 - static_cast<int>(corner.y);
    return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  }
};

TEST_F(WrapManTest, ItTeleportsOnlyByItsChanceAndAlwaysToAFreeCell) {
  for (float percent : {0.0f, 100.0f}) {
    SCOPED_TRACE(percent);
    rebuild(kMaze);
    events.clear();
    WrapMan& boss = spawnBoss(kWrapManName, 1, 1);
    boss.percentToTeleport = percent;
    int teleports = 0;
    // Holds last frame's hasTeleport, so a teleport lasting many frames is counted once, when the
    // flag rises.
    bool was = false;
    for (int i = 0; i < 900; ++i) {
      frame();
      if (boss.hasTeleport && !was) {
        ++teleports;
        EXPECT_EQ(cellAt(kMaze, boss.randomPos), '.') << "the target cell is free";
      }
      was = boss.hasTeleport;
    }
    if (percent == 0.0f) {
      EXPECT_EQ(teleports, 0);
    } else {
      // Vanishing (0.6 s) and flickering (3 s), then at once the next one: four in 15 s.
      EXPECT_EQ(teleports, 4);
    }
    EXPECT_EQ(count("boss_phase") > 0, percent > 0.0f);
  }
}

TEST_F(WrapManTest, AfterShowingUpItFlickersStandsStillAndIsHarmlessThenHurtsAgain) {
  const test_support::TempDataDir dataDir("detonaut-wrapman");
  arena(kMaze);
  auto& heroObject = scene().instantiate(*engine::Resources::load("Player"), cellCentre(9, 5));
  heroObject.getComponent<Player>()->playerNumber = 1;
  heroObject.getComponent<Player>()->walls = walls;
  // Makes the hero's own cell the place where the boss shows up, so that the two touch during the
  // whole flicker.
  onlyTarget(9, 5);

  WrapMan& boss = spawnBoss(kWrapManName, 1, 1);
  boss.percentToTeleport = 100.0f;
  frame();
  ASSERT_TRUE(boss.hasTeleport);
  EXPECT_TRUE(boss.isVanishing());
  // The teleport under way goes on; this only stops another from following it.
  boss.percentToTeleport = 0.0f;
  while (boss.isVanishing()) frame();
  frame();

  auto& sprite = *boss.gameObject().getComponent<engine::SpriteRenderer>();
  EXPECT_EQ(boss.transform().position(), cellCentre(9, 5));
  EXPECT_EQ(boss.gameObject().tag, "Untagged");
  std::vector<float> alphas;
  for (int i = 0; i < 4; ++i) {
    alphas.push_back(sprite.color.a);
    frame();
  }
  // The alpha swaps on every frame, but which value the first sample meets is not fixed, so both
  // orders pass.
  EXPECT_TRUE((alphas == std::vector<float>{0.2f, 0.7f, 0.2f, 0.7f}) ||
              (alphas == std::vector<float>{0.7f, 0.2f, 0.7f, 0.2f}));
  // With the four sampled frames, 124 frames or about 2.1 s, still inside the three-second
  // flicker.
  frames(120);
  EXPECT_EQ(boss.transform().position(), cellCentre(9, 5)) << "it stands while it flickers";
  EXPECT_EQ(count("hero_hit"), 0) << "a flickering boss is harmless";

  // Now 204 frames, or 3.4 s.
  frames(80);  // past three seconds
  EXPECT_EQ(boss.gameObject().tag, "Boss");
  EXPECT_EQ(sprite.color.a, 1.0f);
  EXPECT_GE(count("hero_hit"), 1) << "after the flicker its touch hurts again";
  // Clears the scene while dataDir still exists; it is destroyed at the end of this body, before
  // TearDown runs.
  engine::SceneManager::reset();
}

TEST_F(WrapManTest, TheBossDiesAtItsFourthHitAndTheMinorVariantAtItsSecondEvenWhileFlickering) {
  for (auto [name, hits] : {std::pair{kWrapManName, 4}, std::pair{kWrapManMinorName, 2}}) {
    SCOPED_TRACE(name);
    rebuild(kMaze);
    onlyTarget(5, 3);
    WrapMan& boss = spawnBoss(name, 1, 1);
    boss.percentToTeleport = 100.0f;
    frame();
    boss.percentToTeleport = 0.0f;
    while (boss.isVanishing()) frame();
    frame();
    // Makes sure that the blasts begin during the flicker, when the boss is harmless but can still
    // be hurt.
    ASSERT_EQ(boss.gameObject().tag, "Untagged");
    // The dead boss's object goes once its death has played, so after the killing hit
    // only the reference and the trace may be read, not the boss.
    const engine::ObjectRef alive(boss.gameObject());
    for (int hit = 1; hit <= hits; ++hit) {
      ASSERT_TRUE(alive) << hit;
      EXPECT_FALSE(boss.isDead()) << hit;
      EXPECT_EQ(count("boss_killed"), 0) << hit;
      blast(5, 3);
      frames(60);
      // The reference is asked before the boss is read, because 60 frames may be enough for the
      // dead object to be removed.
      if (hit == hits && alive) {
        EXPECT_TRUE(boss.isDead());
      }
    }
    EXPECT_EQ(count("boss_killed"), 1);
    // The count covers all events recorded so far, so the next variant must start from an empty
    // list.
    events.clear();
  }
}

TEST_F(WrapManTest, TheClientVanishesAndShowsUpWhereTheHostsBossDid) {
  beHost();
  arena(kMaze);
  onlyTarget(7, 3);
  WrapMan& host = spawnBoss(kWrapManName, 1, 1, 4);
  host.percentToTeleport = 100.0f;
  frame();
  host.percentToTeleport = 0.0f;
  const auto reports = sentInfos(4);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().direction, WrapMan::kTeleportCode);
  // Reports carry the cell's corner, not its centre: for (7, 3) that is (-3, 2) against (-2.5,
  // 2.5).
  const engine::Vec2 corner = cellCentre(7, 3) - engine::Vec2{0.5f, 0.5f};
  EXPECT_EQ(reports.back().position, corner) << "the target cell";

  const std::vector<DetonautDTO> recorded = sent;
  beClient();
  rebuild(kMaze);
  WrapMan& client = spawnBoss(kWrapManName, 1, 1, 4);
  frames(2);
  deliver(recorded);
  EXPECT_TRUE(client.hasTeleport);
  EXPECT_TRUE(client.isVanishing());
  while (client.isVanishing()) frame();
  frame();
  // No target was set for the client after the rebuild, so the cell comes from the host's report.
  EXPECT_EQ(client.transform().position(), cellCentre(7, 3));
  EXPECT_EQ(client.gameObject().tag, "Untagged");
  // 200 frames are 3.3 s, past the end of the flicker.
  frames(200);
  EXPECT_FALSE(client.hasTeleport);
  EXPECT_EQ(client.gameObject().tag, "Boss");
}

}  // namespace
}  // namespace game::enemytest
