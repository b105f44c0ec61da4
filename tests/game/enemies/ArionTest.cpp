// SPDX-License-Identifier: GPL-3.0-or-later
// Arion: the head and its segments, the snake's trail, hits, colours and the death of the
// whole body.
#include <gtest/gtest.h>

#include "EnemyTestLevel.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/Arion.h"
#include "game/grid/EnemyIds.h"
#include "game/multiplayer/PayloadDecoding.h"
#include "game/persistence/Session.h"
#include "game/player/Bomb.h"
#include "game/player/Player.h"
#include "game/player/PlayerTemplates.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/ServerStateStream.h"

namespace game::enemytest {
namespace {

// Tests a boss made of linked parts on small maps drawn as text. A test loads a map, spawns the
// head and runs frames; the head then creates its segments, which the tests read back from its
// list of body parts. Damage arrives by a direct call, a blast, a bomb or a network report, and
// shows in each part's life, colour and death flag. The session mode and the counter of enemy ids
// are shared state, so a test sets them before it spawns the head. Most tests use a one-cell map,
// where the parts stay stacked and one blast reaches all of them.
constexpr int kNoMovement = static_cast<int>(Directions::NO_MOVEMENT);

class ArionTest : public EnemyLevelTest {
 protected:
  void TearDown() override {
    // The mode outlives the test, so the multiplayer tests must not leave theirs behind for the
    // next one.
    Session::setMode(GameModeState::SINGLEPLAYER);
    EnemyLevelTest::TearDown();
  }
  Arion& spawnHead(int column, int row, int tailLength = 2) {
    // The length is written to the template before the head is instantiated from it. It is written
    // on every call, so a length set by an earlier call does not carry over.
    engine::Resources::load(std::string(kArionHeadTemplate))->getComponent<Arion>()->tailLength = tailLength;
    return spawn<Arion>(std::string(kArionHeadTemplate), column, row, 4);
  }
  std::vector<Arion*> segments(const Arion& head) {
    std::vector<Arion*> out;
    // References to destroyed parts are skipped, so the result can be shorter than the list. The
    // pointers are good only while the parts live, which is why tests fetch them again after
    // changes.
    for (const auto& ref : head.listOfBodyParts)
      if (auto* o = ref.get()) out.push_back(o->getComponent<Arion>());
    return out;
  }
  /// A blast piece on the cell, until the test destroys it.
  engine::GameObject& blastOn(int column, int row) {
    auto& blast = scene().createObject("Explosion Middle");
    blast.tag = "Explosion";
    blast.layer = layerIndex("Explosion");
    blast.transform().setPosition(cellCentre(column, row));
    // A trigger of one by one unit covers the whole cell and reports contact without pushing
    // anything.
    blast.addComponent<engine::BoxCollider>(engine::Vec2{1.0f, 1.0f}).isTrigger = true;
    return blast;
  }
};

// A cell with no way out: the boss stands there with its segments stacked on it.
const std::vector<std::string> kCell = {
    "###",  //
    "#.#",  //
    "###",  //
};

TEST_F(ArionTest, TheHeadCreatesItsSegmentsOnItsCellAndEveryPartCountsAsAnEnemy) {
  load(kCell);
  // Segments draw their ids from this counter: the tail gets 5, the end of the tail 6, and 7 is
  // left as the next one.
  EnemyIds::active().next = 5;
  Arion& head = spawnHead(1, 1);
  frames(2);
  const auto parts = segments(head);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]->gameObject().name, "Arion - Tail");
  EXPECT_EQ(parts[1]->gameObject().name, "Arion - EndTail");
  // Each part plays the clips of its own body type.
  EXPECT_EQ(parts[0]->gameObject().getComponent<engine::Animator>()->currentClip(),
            engine::AnimationClip::load("Bosses/Arion/Tail/BLUE Side"));
  EXPECT_EQ(parts[1]->gameObject().getComponent<engine::Animator>()->currentClip(),
            engine::AnimationClip::load("Bosses/Arion/EndTail/BLUE Side"));
  for (std::size_t s = 0; s < 2; ++s) {
    EXPECT_EQ(parts[s]->transform().position(), cellCentre(1, 1));
    EXPECT_EQ(parts[s]->id, 5 + static_cast<int>(s));
    EXPECT_EQ(parts[s]->head.get(), &head.gameObject());
    EXPECT_EQ(parts[s]->gameObject().getComponent<engine::SpriteRenderer>()->sortingOrder,
              2 - static_cast<int>(s));
  }
  // The drawing order falls from 3 at the head to 2 and 1 along the body, so on a shared cell the
  // head is drawn on top.
  EXPECT_EQ(head.gameObject().getComponent<engine::SpriteRenderer>()->sortingOrder, 3);
  EXPECT_EQ(EnemyIds::active().next, 7);
  EXPECT_EQ(enemyCount(), 3);
  // Boxed in and without a hero, the head stands and decides again every frame.
  EXPECT_EQ(head.direction, kNoMovement);
}

TEST_F(ArionTest, AHeadWithOneSegmentMakesItTheEndOfTheTail) {
  load(kCell);
  // With a single segment, the first is also the last, and being last decides its type.
  Arion& head = spawnHead(1, 1, 1);
  frames(2);
  const auto parts = segments(head);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0]->gameObject().name, "Arion - EndTail");
  EXPECT_EQ(parts[0]->bodyType, BodyType::EndTail);
}

TEST_F(ArionTest, SegmentsTraceTheHeadsPathOneDecisionBehindEachOther) {
  load({
      "###########",  //
      "#.........#",  //
      "#.#.#.#.#.#",  //
      "#.........#",  //
      "#.#.#.#.#.#",  //
      "#........P#",  //
      "###########",  //
  });
  engine::rx::Subscription follow = WayFinder::followMapChanges();
  Arion& head = spawnHead(1, 1);
  std::vector<engine::Vec2> decided;  // the head's cells, one per decision
  // The frame limit ends the loop if the head stops moving; the count after the loop then fails
  // the test.
  for (int i = 0; i < 400 && decided.size() < 10; ++i) {
    frame();
    // A decision shows as a change of lastPos, so frames in between are skipped and each cell is
    // recorded once.
    if (!decided.empty() && decided.back() == head.lastPos) continue;
    decided.push_back(head.lastPos);
    const auto parts = segments(head);
    ASSERT_EQ(parts.size(), 2u);
    // Signed on purpose, since k - 2 - s goes below zero early on: at k = 1 segment 0 gives -1,
    // which is raised to 0, the starting cell. At k = 5 segment 0 is expected on decided[3] and
    // segment 1 on decided[2].
    const int k = static_cast<int>(decided.size());
    for (int s = 0; s < 2; ++s) {
      // Segment s stands where the head decided s + 1 decisions ago, and starts moving
      // after the head's (s + 2)-th decision.
      const engine::Vec2 expected = decided[static_cast<std::size_t>(std::max(k - 2 - s, 0))];
      const engine::Vec2 at =
          WayFinder::CorrectedPosition(parts[static_cast<std::size_t>(s)]->transform().position());
      EXPECT_EQ(at, expected) << "segment " << s << ", decision " << k;
      // Segment 0 waits until the second decision and segment 1 until the third, so at k = 2 only
      // segment 1 must still be standing.
      if (k < s + 2) {
        EXPECT_EQ(parts[static_cast<std::size_t>(s)]->direction, kNoMovement) << "decision " << k;
      }
    }
  }
  EXPECT_EQ(decided.size(), 10u);
}

TEST_F(ArionTest, EachSegmentGoesBlueYellowPurpleAndItsSixthHitKillsTheWholeBoss) {
  load(kCell);
  Arion& head = spawnHead(1, 1);
  frames(2);
  auto parts = segments(head);
  Arion& struck = *parts[1];
  // Two hits use up one colour: the first takes life from 2 to 1, and the second changes the
  // colour and refills it. Three colours therefore last six hits, and the list covers the five
  // that leave the boss alive.
  const std::vector<BossColor> expected = {BossColor::BLUE, BossColor::YELLOW, BossColor::YELLOW,
                                           BossColor::PURPLE, BossColor::PURPLE};
  for (std::size_t hit = 0; hit < expected.size(); ++hit) {
    // Calling this directly bypasses the flash that shields a part from blasts, so hits count even
    // with no frame between them.
    struck.DestroyGameObject();
    EXPECT_EQ(struck.color(), expected[hit]) << "after hit " << hit + 1;
  }
  // Colour belongs to the part that was struck, whereas death, below, spreads to all of them.
  EXPECT_EQ(head.color(), BossColor::BLUE);
  EXPECT_EQ(parts[0]->color(), BossColor::BLUE);
  EXPECT_FALSE(head.isDead());

  struck.DestroyGameObject();
  for (Arion* part : {&head, parts[0], parts[1]}) {
    EXPECT_TRUE(part->isDead());
    EXPECT_TRUE(part->gameObject().getComponent<engine::Animator>()->getBool("isDeath"));
  }
  // One event for each part: the head and its two segments.
  EXPECT_EQ(count("enemy_killed"), 3);
  EXPECT_TRUE(scored.empty()) << "a boss adds nothing to the score";

  // Taken while the head still exists. The reference turns false once the object is destroyed,
  // whereas the plain head reference must not be used after these frames.
  engine::ObjectRef headRef(head.gameObject());
  frames(60);
  EXPECT_FALSE(headRef);
  EXPECT_EQ(enemyCount(), 0);
}

TEST_F(ArionTest, TheDyingBossAndEachOfItsSegmentsHurtNoHeroFromTheMomentOfDeath) {
  load(kCell);
  Arion& head = spawnHead(1, 1);
  frames(2);
  // A real hero on the boss's cell, kept safe while the boss still lives.
  auto& heroObject =
      scene().instantiate(*engine::Resources::load(std::string(kPlayerTemplate)), cellCentre(1, 1));
  Player& hero = *heroObject.getComponent<Player>();
  hero.walls = walls;
  hero.isInviolable = true;
  frames(2);
  // Shows that contact with the living boss has not counted, so any hit found later must come from
  // the dying one.
  ASSERT_EQ(count("hero_hit"), 0);

  // Death comes before the hero loses protection, with no frame between, so the hero is never
  // exposed to a living boss.
  head.SetDeath();
  hero.isInviolable = false;
  frames(20);  // the death animation is still playing
  ASSERT_TRUE(head.gameObject().getComponent<engine::Animator>()->getBool("isDeath"));
  for (Arion* part : segments(head)) EXPECT_TRUE(part->isDead());
  EXPECT_EQ(count("hero_hit"), 0);
}

TEST_F(ArionTest, ABlastHitsOncePerFlashAndTheFlashShowsTheWhiteSilhouetteFirst) {
  load(kCell);
  Arion& head = spawnHead(1, 1);
  frames(2);
  auto parts = segments(head);
  auto& sprite = *head.gameObject().getComponent<engine::SpriteRenderer>();

  auto& first = blastOn(1, 1);
  frames(3);
  // All the parts share the cell, so the one blast takes a life from each of them, and only one
  // although it stays for three frames.
  for (Arion* part : {&head, parts[0], parts[1]}) EXPECT_EQ(part->life, 1);
  EXPECT_TRUE(head.isAnimOfDamagePlayed);
  EXPECT_TRUE(sprite.silhouette);
  scene().destroy(first);
  // The 3 frames with the blast and these 33 make 36, which is 0.6 s at 60 frames a second.
  frames(33);  // 0.6 s into the flash
  EXPECT_FALSE(sprite.silhouette);

  auto& second = blastOn(1, 1);  // still flashing: no hit
  frames(3);
  EXPECT_EQ(head.life, 1);
  // Removed before the flash ends; left in place, it would land a hit as soon as the parts could
  // be hurt again.
  scene().destroy(second);
  frames(40);  // past one second: the flash is over
  EXPECT_FALSE(head.isAnimOfDamagePlayed);

  blastOn(1, 1);
  frames(3);
  // This second counted hit takes life from 1 to 0, which moves each part on to its next colour
  // with a full life of 2.
  for (Arion* part : {&head, parts[0], parts[1]}) {
    EXPECT_EQ(part->life, 2) << "refilled for the next colour";
    EXPECT_EQ(part->color(), BossColor::YELLOW);
  }
}

TEST_F(ArionTest, ABombGoingOffUnderTheBossHitsIt) {
  load(kCell);
  Arion& head = spawnHead(1, 1);
  frames(2);
  auto& bombObject = scene().instantiate(*engine::Resources::load("Bomb"), cellCentre(1, 1));
  auto* bomb = bombObject.getComponent<Bomb>();
  bomb->walls = walls;
  // The long fuse keeps the bomb from going off by itself, so the explicit call below is the only
  // trigger.
  bomb->timeToExplode = 1000.0f;
  frames(5);
  EXPECT_EQ(head.life, 2) << "a bomb that has not gone off is harmless";
  bomb->BombExplosion();
  frames(4);
  for (Arion* part : {&head, segments(head)[0], segments(head)[1]}) EXPECT_EQ(part->life, 1);
}

TEST_F(ArionTest, AHostAnnouncesEachSegmentAtTheHeadsPositionWithItsOwnId) {
  // Set before the level loads and the head spawns, so that the parts start up in the role of
  // host.
  Session::setMode(GameModeState::SERVER_MULTIPLAYER);
  load(kCell);
  std::vector<DetonautDTO> sent;
  // Subscribed before the spawn, because the announcements are sent while the parts are being
  // created and started.
  auto tap = ServerStateStream::onSend().subscribe([&](const DetonautDTO& m) { sent.push_back(m); });
  EnemyIds::active().next = 1;
  spawnHead(1, 1);
  frames(2);
  std::vector<EnemySpawnInfo> announced;
  int moves = 0;
  for (const DetonautDTO& m : sent) {
    // The first byte of a message tells its kind, and the payload is decoded only for spawn
    // messages.
    if (m.data.front() == frameByte(GameInfo::ENEMY_SPAWN))
      announced.push_back(*ConvertToEnemySpawnInfo(m.payload()));
    if (m.data.front() == frameByte(GameInfo::ENEMY_INFO)) ++moves;
  }
  // The head is not among the announcements; only the segments it creates are, with ids 1 and 2
  // from the counter.
  EXPECT_EQ(announced, (std::vector<EnemySpawnInfo>{{cellCentre(1, 1), 1, "Arion - Tail"},
                                                    {cellCentre(1, 1), 2, "Arion - EndTail"}}));
  EXPECT_EQ(moves, 3) << "each part reports its position when it starts";
}

TEST_F(ArionTest, AClientSegmentTakesTheHitsReportedForItsIdAndKillsTheHeadItIsLinkedTo) {
  Session::setMode(GameModeState::CLIENT_MULTIPLAYER);
  load(kCell);
  // As the client's builder makes them: the head, then its segment, linked by position.
  Arion& head = spawn<Arion>(std::string(kArionHeadTemplate), 1, 1, 0);
  Arion& segment = spawn<Arion>("Enemies Prefabs/Arion - EndTail", 1, 1, 1);
  // The link is made in both directions: the head's list gives access to the segment, and the
  // segment's reference leads back to the head.
  head.appendBodyPart(segment.gameObject());
  segment.setHead(head.gameObject());
  frames(2);
  EXPECT_TRUE(segments(head).size() == 1u) << "a client head creates no segments itself";
  // Six reports are two hits for each of three colours. They carry id 1, the segment's, so the
  // head, spawned with 0, keeps its first colour and dies only through the link.
  for (int hit = 0; hit < 6; ++hit) {
    NetworkStateStream::setEnemyDeath(1);
    frame();
  }
  EXPECT_EQ(head.color(), BossColor::BLUE);
  EXPECT_TRUE(head.isDead());
  EXPECT_TRUE(segment.isDead());
}

}  // namespace
}  // namespace game::enemytest
