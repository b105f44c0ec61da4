// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/grid/EnemyIds.h"
#include "game/persistence/Session.h"
#include "game/streams/GameEventStream.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/StreamTestSupport.h"
#include "support/EngineReset.h"

namespace game {
namespace {

using test::Recorder;

// Checks the level's event streams and the game state stream through their static accessors, with
// a Recorder collecting what a subscriber receives. Two kinds of stream behave differently here:
// the enemy count and the game state hand a new subscriber their current value at once, while map
// changes and hero directions reach only those already subscribed. Because that state is shared by
// the whole process, the engine is reset both before and after a test; the starting values the
// tests expect, such as a count of 0 and INTRO, depend on it.
class GameStreamsTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::resetEngineForTests(); }
  void TearDown() override { test_support::resetEngineForTests(); }
};

struct EnemyCountCase {
  const char* name;
  // Passed to setNumbersOfEnemyStream one at a time, in this order; they are differences, not
  // totals.
  std::vector<int> changes;
  std::vector<int> published;  // after the initial 0 a new subscriber receives
  // The flag expected after the last change. It goes up once the count has risen above zero and
  // stays up when the count falls back to 0.
  bool respawned;
};

// Takes the engine reset from GameStreamsTest, so the count of one case does not run into the
// next.
class EnemyCountTest : public GameStreamsTest, public ::testing::WithParamInterface<EnemyCountCase> {};

// Subscribes before the changes, so the recorder holds the starting count followed by one value
// for each change.
TEST_P(EnemyCountTest, AppliesChangesFloorsAtZeroAndPublishesEveryResult) {
  const EnemyCountCase& c = GetParam();
  Recorder<std::int32_t> counts;
  auto subscription = GameEventStream::getNumbersOfEnemyStream().subscribe(counts.sink());

  for (int change : c.changes) GameEventStream::setNumbersOfEnemyStream(change);

  // The leading 0 is the current count, delivered on subscribing and not caused by a change.
  std::vector<std::int32_t> expected{0};
  expected.insert(expected.end(), c.published.begin(), c.published.end());
  EXPECT_EQ(counts.values(), expected);
  EXPECT_EQ(GameEventStream::enemyLeft(), c.published.empty() ? 0 : c.published.back());
  EXPECT_EQ(GameEventStream::haveMonstersBeenRespawned(), c.respawned);
}

// The floor applies at each step, not to the sum: +1, -1, -1 publishes 1, 0, 0. A result equal to
// the last one is still published, so -1, -1 from the start gives two zeros after the initial one.
INSTANTIATE_TEST_SUITE_P(
    Changes, EnemyCountTest,
    ::testing::Values(EnemyCountCase{"BelowZeroStaysZeroAndStillPublishes", {-1, -1}, {0, 0}, false},
                      EnemyCountCase{"ZeroBeforeAnyEnemyKeepsFlagDown", {0}, {0}, false},
                      EnemyCountCase{"EnemiesComeAndGo", {+1, +1, -1, -1}, {1, 2, 1, 0}, true},
                      EnemyCountCase{"ExtraDeathAfterClearing", {+1, -1, -1}, {1, 0, 0}, true},
                      EnemyCountCase{"LargeChangesAddUp", {+5, -3}, {5, 2}, true}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(GameStreamsTest, EachLevelStartsWithFreshEventsAndACountOfZero) {
  // The builders are empty, so whatever is reset between the levels is reset by the load itself.
  engine::SceneManager::registerBuilder("Stage 1-1", [](engine::Scene&) {});
  engine::SceneManager::registerBuilder("Stage 1-2", [](engine::Scene&) {});
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("Stage 1-1"));
  // Leaves a count of 2 and a raised flag behind, which the second level must not inherit.
  GameEventStream::setNumbersOfEnemyStream(+2);
  Recorder<bool> firstLevelChanges;
  auto first = GameEventStream::getMapChangedStream().subscribe(firstLevelChanges.sink());

  ASSERT_TRUE(engine::SceneManager::loadSceneNow("Stage 1-2"));
  EXPECT_EQ(GameEventStream::enemyLeft(), 0);
  EXPECT_FALSE(GameEventStream::haveMonstersBeenRespawned());
  Recorder<std::int32_t> late;
  // Subscribed after the load, so this is the second level's stream, and it begins with its own 0.
  auto subscription = GameEventStream::getNumbersOfEnemyStream().subscribe(late.sink());
  EXPECT_EQ(late.values(), std::vector<std::int32_t>{0});

  // The subscription from the first level is still held here, yet it must stay silent.
  GameEventStream::setMapChangedStream();
  EXPECT_EQ(firstLevelChanges.size(), 0u) << "the first level's events went with it";
  // Gives 1, not 3: the first level's 2 is gone.
  GameEventStream::setNumbersOfEnemyStream(+1);
  EXPECT_EQ(late.values(), (std::vector<std::int32_t>{0, 1}));
  EXPECT_TRUE(GameEventStream::haveMonstersBeenRespawned());
}

TEST_F(GameStreamsTest, GameStateStartsAtIntroAndLateSubscriberGetsCurrentStateAtOnce) {
  EXPECT_EQ(GameStateStream::currentState(), GameState::INTRO);
  GameStateStream::setState(GameState::GAMEPLAY);

  Recorder<GameState> firstGameplay;
  // The current state is already GAMEPLAY, so it passes the filter during subscribe() and first()
  // completes there and then. That is why the subscription is already disposed when the caller
  // gets it.
  auto subscription = GameStateStream::getStream()
                          .filter([](const GameState& s) { return s == GameState::GAMEPLAY; })
                          .first()
                          .subscribe(firstGameplay.sink());
  EXPECT_EQ(firstGameplay.values(), std::vector<GameState>{GameState::GAMEPLAY});
  EXPECT_TRUE(subscription.isDisposed());
}

// The stream does not drop repeats, so a subscriber must cope with receiving the same state twice
// in a row. INTRO comes first as the state at the time of subscribing.
TEST_F(GameStreamsTest, RepublishingTheSameStateIsDeliveredAgain) {
  Recorder<GameState> states;
  auto subscription = GameStateStream::getStream().subscribe(states.sink());
  GameStateStream::setState(GameState::PAUSE);
  GameStateStream::setState(GameState::PAUSE);
  EXPECT_EQ(states.values(), (std::vector<GameState>{GameState::INTRO, GameState::PAUSE, GameState::PAUSE}));
}

TEST_F(GameStreamsTest, GridEventsReachOnlySubscribersPresentWhenPublished) {
  // Published with nobody listening, so these two are lost; the zero sizes below prove it.
  GameEventStream::setMapChangedStream();
  GameEventStream::setPlayer1DirectionStream(Directions::UP);

  Recorder<bool> changes;
  Recorder<Directions> hero1;
  Recorder<Directions> hero2;
  auto a = GameEventStream::getMapChangedStream().subscribe(changes.sink());
  auto b = GameEventStream::getPlayer1DirectionStream().subscribe(hero1.sink());
  auto c = GameEventStream::getPlayer2DirectionStream().subscribe(hero2.sink());
  EXPECT_EQ(changes.size(), 0u);
  EXPECT_EQ(hero1.size(), 0u);

  GameEventStream::setMapChangedStream();
  GameEventStream::setPlayer1DirectionStream(Directions::LEFT);
  // NO_MOVEMENT is delivered like any other direction, and the two heroes have separate streams:
  // neither recorder sees the other's value.
  GameEventStream::setPlayer2DirectionStream(Directions::NO_MOVEMENT);
  EXPECT_EQ(changes.values(), std::vector<bool>{true});
  EXPECT_EQ(hero1.values(), std::vector<Directions>{Directions::LEFT});
  EXPECT_EQ(hero2.values(), std::vector<Directions>{Directions::NO_MOVEMENT});
}

TEST_F(GameStreamsTest, MapChangesDeliveredOnMainThreadOnlyWhenQueueDrains) {
  Recorder<bool> changes;
  // observeOnMainThread queues the delivery even when the event is published on the main thread
  // itself, so nothing arrives until the queue is drained.
  auto subscription = GameEventStream::getMapChangedStream().observeOnMainThread().subscribe(changes.sink());
  GameEventStream::setMapChangedStream();
  EXPECT_EQ(changes.size(), 0u);
  engine::MainThreadQueue::drain();
  EXPECT_EQ(changes.values(), std::vector<bool>{true});
}

// Reads the values left by the reset in SetUp, before anything else has changed them.
TEST_F(GameStreamsTest, ModeValuesStartAsAtLaunch) {
  EXPECT_TRUE(Session::get().battleWins.empty());
  EXPECT_EQ(Session::mode(), GameModeState::SINGLEPLAYER);
  EXPECT_EQ(EnemyIds::active().next, 0);
  EXPECT_EQ(Session::get().saveSlot, "single");
  EXPECT_EQ(GameStateStream::playerState(), PlayerState::LIFE);
}

}  // namespace
}  // namespace game
