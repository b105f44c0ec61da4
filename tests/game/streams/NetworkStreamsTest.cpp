// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/streams/ClientStateStream.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/PeerLimits.h"
#include "game/streams/ServerStateStream.h"
#include "game/streams/StreamTestSupport.h"

namespace game {
namespace {

using test::Recorder;

// Checks the streams that carry a network game's state: connection states, the announced blocks
// and enemies, player records and outgoing messages. The state is static and shared, so it is
// reset around each test. What a late subscriber receives depends on the stream: connection states
// and the skin replay their latest value, though the skin has none at first, and the map and enemy
// streams deliver their whole list. The last test adds a second thread, with deliveries moved to
// the main thread through its queue.
class NetworkStreamsTest : public ::testing::Test {
 protected:
  void SetUp() override { test::resetGameState(); }
  void TearDown() override { test::resetGameState(); }
};

// Shortens the block literals below: a position and a type number.
BlockInfo block(float x, float y, std::int32_t type) { return BlockInfo{{x, y}, type}; }

TEST_F(NetworkStreamsTest, AcceptWaiterJoiningLateIsServedAtOnce) {
  ServerStateStream::setState(ServerState::WAITING);
  ServerStateStream::setState(ServerState::ACCEPT);

  Recorder<ServerState> accepted;
  // ACCEPT was set before this subscription existed. The stream replays its current state, so
  // whoever waits for the connection need not subscribe before it is made.
  auto subscription = ServerStateStream::getStream()
                          .filter([](const ServerState& s) { return s == ServerState::ACCEPT; })
                          .first()
                          .subscribe(accepted.sink());
  EXPECT_EQ(accepted.values(), std::vector<ServerState>{ServerState::ACCEPT});
}

TEST_F(NetworkStreamsTest, ConnectionStatesStartEmptyAndNoBind) {
  EXPECT_EQ(ClientStateStream::currentState(), ClientState::EMPTY);
  EXPECT_EQ(ServerStateStream::currentState(), ServerState::NO_BIND);
}

// Unlike the connection states, the skin has no starting value: an early subscriber hears nothing
// until one is set, and a late one gets the latest alone, not the history.
TEST_F(NetworkStreamsTest, SkinReplaysOnlyTheLastOneAndNothingBeforeAny) {
  Recorder<DetonautSkins> early;
  auto a = NetworkStateStream::getSkin().subscribe(early.sink());
  EXPECT_EQ(early.size(), 0u);

  NetworkStateStream::setSkin(DetonautSkins::BATMAN);
  NetworkStateStream::setSkin(DetonautSkins::SUPERMAN);

  Recorder<DetonautSkins> late;
  auto b = ClientStateStream::getSkin().subscribe(late.sink());  // the same shared stream
  EXPECT_EQ(late.values(), std::vector<DetonautSkins>{DetonautSkins::SUPERMAN});
  EXPECT_EQ(early.values(), (std::vector<DetonautSkins>{DetonautSkins::BATMAN, DetonautSkins::SUPERMAN}));
}

TEST_F(NetworkStreamsTest, NewMapSubscriberBeforeAnyBlockGetsTheEmptyList) {
  Recorder<std::vector<BlockInfo>> lists;
  // The recorder keeps plain vectors, so the handler passes on a snapshot of the delivered list.
  // The sink is moved into the lambda and lives as long as the subscription's handler.
  auto subscription = ClientStateStream::getMap().subscribe(
      [sink = lists.sink()](const ClientStateStream::MapList& list) { sink(list.snapshot()); });
  // One delivery holding an empty list, which is not the same as no delivery.
  EXPECT_EQ(lists.values(), std::vector<std::vector<BlockInfo>>{{}});
}

TEST_F(NetworkStreamsTest, ClearMapThenAppendPublishesOnlyTheNewBlock) {
  ClientStateStream::addPointToMap(block(1, 2, 0));
  ClientStateStream::addPointToMap(block(3, 4, 5));

  Recorder<std::vector<BlockInfo>> lists;
  auto subscription = ClientStateStream::getMap().subscribe(
      [sink = lists.sink()](const ClientStateStream::MapList& list) { sink(list.snapshot()); });
  // The single list recorded so far is the one delivered on subscribing, with both blocks. A
  // subscriber learns of the clearing only through the next append, whose list starts again from
  // that block.
  ClientStateStream::clearMap();
  EXPECT_EQ(lists.size(), 1u) << "clearing publishes nothing";

  ClientStateStream::addPointToMap(block(7, 8, 1));
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists.values().back(), std::vector<BlockInfo>{block(7, 8, 1)});
}

TEST_F(NetworkStreamsTest, SubscriberJoiningAfterClearSeesNoBlocksOfTheOldLevel) {
  // The next level's builder must not place what the previous level announced.
  ClientStateStream::addPointToMap(block(1, 2, 0));
  ClientStateStream::addPointToMap(block(0, 0, 100));
  ClientStateStream::clearMap();
  ClientStateStream::addEnemy(EnemySpawnInfo{{1, 1}, 0, "Bear"});
  ClientStateStream::clearEnemyList();

  // Both vectors start with a dummy entry, so they can end up empty only if the handler ran and
  // delivered an empty list.
  std::vector<BlockInfo> seenBlocks{block(9, 9, 9)};
  std::vector<EnemySpawnInfo> seenEnemies{EnemySpawnInfo{}};
  auto a = ClientStateStream::getMap().subscribe(
      [&](const ClientStateStream::MapList& list) { seenBlocks = list.snapshot(); });
  auto b = ClientStateStream::getEnemy().subscribe(
      [&](const ClientStateStream::EnemyList& list) { seenEnemies = list.snapshot(); });
  EXPECT_TRUE(seenBlocks.empty());
  EXPECT_TRUE(seenEnemies.empty());
}

TEST_F(NetworkStreamsTest, EnemyListCatchesUpALateSubscriberWithEveryEntry) {
  ClientStateStream::addEnemy(EnemySpawnInfo{{1, 2}, 0, "Bear"});
  ClientStateStream::addEnemy(EnemySpawnInfo{{3, 4}, 1, "Dragon"});

  std::vector<std::size_t> sizes;
  auto subscription = ClientStateStream::getEnemy().subscribe(
      [&](const ClientStateStream::EnemyList& list) { sizes.push_back(list.size()); });
  ClientStateStream::addEnemy(EnemySpawnInfo{{5, 6}, 2, "Phantom"});

  // The late subscriber gets one delivery of the two entries already there, not one per entry; the
  // next append delivers the whole list again, now with three.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 3}));
  EXPECT_EQ(ClientStateStream::enemy().back().name, "Phantom");
}

TEST_F(NetworkStreamsTest, ReportedDeathIsRememberedForAnEnemyThatStartsLater) {
  Recorder<std::int32_t> deaths;
  // The membership check runs inside the handler, which fixes the order within setEnemyDeath:
  // remember first, then publish. The other way round, a handler that asks the list about the id
  // it was just given would get the wrong answer.
  auto subscription =
      NetworkStateStream::getEnemyDeath().subscribe([&, sink = deaths.sink()](const std::int32_t& id) {
        // The id is in the list before anyone hears of it.
        EXPECT_TRUE(NetworkStateStream::isInEnemyDeathList(id));
        sink(id);
      });
  NetworkStateStream::setEnemyDeath(5);
  EXPECT_EQ(deaths.values(), std::vector<std::int32_t>{5});
  EXPECT_TRUE(NetworkStateStream::isInEnemyDeathList(5));
  EXPECT_FALSE(NetworkStateStream::isInEnemyDeathList(6));

  // Clearing forgets the ids, so an enemy with the same id can live again.
  NetworkStateStream::clearEnemyDeathList();
  EXPECT_FALSE(NetworkStateStream::isInEnemyDeathList(5));
}

TEST_F(NetworkStreamsTest, ReceivedPlayerRecordsAreTakenOnceAndInOrder) {
  PlayerData one;
  one.playerNumber = 1;
  PlayerData two;
  two.playerNumber = 2;
  ClientStateStream::addTempPlayerData(one);
  ClientStateStream::addTempPlayerData(two);

  // Taking hands over the records and empties the store in one call, so a record is not handled
  // twice.
  const auto taken = ClientStateStream::takeTempPlayerData();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].playerNumber, 1);
  EXPECT_EQ(taken[1].playerNumber, 2);
  EXPECT_TRUE(ClientStateStream::tempPlayerData().empty());
}

TEST_F(NetworkStreamsTest, EachRoleSendsOnItsOwnStream) {
  Recorder<DetonautDTO> client;
  Recorder<DetonautDTO> server;
  auto a = ClientStateStream::onSend().subscribe(client.sink());
  auto b = ServerStateStream::onSend().subscribe(server.sink());

  // The two messages are of different kinds, so a message sent on the wrong stream would show both
  // in the sizes and in the bytes.
  ClientStateStream::send(DetonautDTO(GameInfo::BOMB_EXPLOSION));
  ServerStateStream::send(DetonautDTO(GameInfo::TIMER_SYNC));
  ASSERT_EQ(client.size(), 1u);
  ASSERT_EQ(server.size(), 1u);
  // A message built from its kind alone holds two bytes, both the same.
  EXPECT_EQ(client.values()[0].data, (std::vector<std::uint8_t>{')', ')'}));
  EXPECT_EQ(server.values()[0].data, (std::vector<std::uint8_t>{'%', '%'}));
}

TEST_F(NetworkStreamsTest, PositionAndPointsReachTheirStreamsAndNothingElse) {
  Recorder<engine::Vec2> positions;
  Recorder<std::int32_t> points;
  Recorder<MovementInfo> velocity;
  auto a = NetworkStateStream::getPlayerPosition().subscribe(positions.sink());
  auto b = NetworkStateStream::getPoints().subscribe(points.sink());
  // The control: nothing is published here, so any value means the streams are mixed up.
  auto c = NetworkStateStream::getPlayerVelocity().subscribe(velocity.sink());

  NetworkStateStream::setPlayerPosition({1.5f, -2});
  NetworkStateStream::setPoints(1200);
  EXPECT_EQ(positions.values(), std::vector<engine::Vec2>{engine::Vec2(1.5f, -2)});
  EXPECT_EQ(points.values(), std::vector<std::int32_t>{1200});
  EXPECT_EQ(velocity.size(), 0u);
}

// The connection thread appends while the main thread reads: every read must see a whole
// prefix of what was appended, in order.
TEST_F(NetworkStreamsTest, MapReadsDuringAppendsFromAnotherThreadSeeWholePrefixes) {
  constexpr int kBlocks = static_cast<int>(PeerLimits::kBlocks);  // a whole level's
  // deliveredSizes needs no lock, because the handler runs on the main thread, inside drain().
  std::atomic<bool> bad{false};
  std::vector<std::size_t> deliveredSizes;
  auto subscription = ClientStateStream::getMap().observeOnMainThread().subscribe(
      [&](const ClientStateStream::MapList& list) {
        // One snapshot serves the whole check. The list may grow while the loop runs, and the copy
        // keeps the size and the entries consistent.
        const auto entries = list.snapshot();
        // The position in the list is written into the block: entry 23 must have x = 23 and type
        // 3. A lost, swapped or half-written entry breaks the match.
        for (std::size_t i = 0; i < entries.size(); ++i)
          if (entries[i].position.x != static_cast<float>(i) || entries[i].type != static_cast<int>(i % 10))
            bad = true;
        deliveredSizes.push_back(entries.size());
      });

  // The only writer. Its appends run while the main thread polls the size and takes snapshots.
  std::thread connection([] {
    for (int i = 0; i < kBlocks; ++i)
      ClientStateStream::addPointToMap(block(static_cast<float>(i), 0, i % 10));
  });
  // Draining inside the loop makes the reads overlap the appends; draining once at the end would
  // test only the finished list.
  while (ClientStateStream::map().size() < static_cast<std::size_t>(kBlocks)) {
    engine::MainThreadQueue::drain();
    std::this_thread::yield();
  }
  // The loop can end as soon as the last block is in the list, before its delivery has been queued
  // or handled. Joining first and draining afterwards makes sure that the final delivery is
  // counted.
  connection.join();
  engine::MainThreadQueue::drain();

  EXPECT_FALSE(bad);
  ASSERT_FALSE(deliveredSizes.empty());
  EXPECT_EQ(deliveredSizes.back(), static_cast<std::size_t>(kBlocks));
  // Equal neighbours are allowed, since the list may not have grown between two deliveries, but a
  // later one must never see fewer blocks.
  for (std::size_t i = 1; i < deliveredSizes.size(); ++i) EXPECT_GE(deliveredSizes[i], deliveredSizes[i - 1]);
}

}  // namespace
}  // namespace game
