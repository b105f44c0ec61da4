// SPDX-License-Identifier: GPL-3.0-or-later
// The Bluetooth transports over the local backend, each against a bare peer made from the
// device layer: states, frames both ways, the end of a connection, and what a lost, silent,
// second or hostile peer does.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "game/multiplayer/BluetoothEvent.h"
#include "game/multiplayer/BluetoothTransport.h"
#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/ConnectionThread.h"
#include "game/multiplayer/MultiplayerBluetoothClient.h"
#include "game/multiplayer/MultiplayerBluetoothServer.h"
#include "game/multiplayer/WireTestSupport.h"
#include "game/persistence/Session.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/ServerStateStream.h"
#include "game/streams/StreamTestSupport.h"
#include "support/BluetoothTestSupport.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using engine::bluetooth::ReadResult;
using test::Recorder;
using test::waitFor;

// The span only points into the text, so the string behind it must outlive the write that uses it.
std::span<const std::uint8_t> bytes(std::string_view text) { return test::bytesOf(text); }

// Collects one byte at a time and stops at the first result that is not a byte, so a closed or
// quiet stream gives a short string and the caller's comparison fails. The 2 s wait applies to
// each byte, not to the whole text.
std::string readText(engine::bluetooth::RfcommStream& s, std::size_t count) {
  std::string out;
  while (out.size() < count) {
    const ReadResult r = s.read(2s);
    if (r.kind != ReadResult::Kind::Byte) break;
    out += static_cast<char>(r.byte);
  }
  return out;
}

// Matches only at the start of a line: a line with the text further along does not count.
bool logged(const test::LogCapture& log, std::string_view text) {
  const auto lines = log.lines();
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) == 0; });
}

class BluetoothTransportTest : public ::testing::Test {
 protected:
  // silenceMs() returns a reference to a setting shared by the whole program, so each test starts
  // by putting back the long limit.
  void SetUp() override {
    test::resetGameState();
    BluetoothTransport::silenceMs() = 10000;
  }
  // The connection thread must end first, because it may still be using the backend that the next
  // line takes away. The limits are restored last, so a test that shortened one does not affect
  // the next.
  void TearDown() override {
    thread.stopAndJoin();
    BluetoothUtilities::useBackend(nullptr);
    BluetoothTransport::silenceMs() = 10000;
    BluetoothTransport::writeTimeoutMs() = 500;
  }

  // Declared first in the base class, so the devices that derived fixtures make from it are
  // destroyed before it.
  test_support::BluetoothFolder folder;
  test::LogCapture log;
  // Disconnects both roles, because this shared fixture does not know whether a test ran the host
  // or the joining side.
  ConnectionThread thread{[] {
    MultiplayerBluetoothServer::Disconnect();
    MultiplayerBluetoothClient::Disconnect();
  }};
};

// ---- host

class BluetoothHostTest : public BluetoothTransportTest {
 protected:
  void SetUp() override {
    BluetoothTransportTest::SetUp();
    BluetoothUtilities::useBackend(folder.device("Host"));
    states = ServerStateStream::getStream().subscribe(state.sink());
  }

  /// Starts the host and connects a bare guest to it.
  std::shared_ptr<engine::bluetooth::RfcommStream> hostAndJoin() {
    // open() runs here, before the thread starts, so that a Disconnect issued after it counts even
    // if start() has not run yet.
    MultiplayerBluetoothServer::open();
    thread.start([] { MultiplayerBluetoothServer::start(); });
    // The service is offered from the other thread, so the guest has to look until it appears.
    EXPECT_TRUE(waitFor([&] { return !guest->devices().empty(); }));
    const auto devices = guest->devices();
    // An EXPECT does not leave the function, so this guards devices[0] against an empty list;
    // callers assert on the null result.
    if (devices.empty()) return nullptr;
    std::string error;
    auto stream = guest->socketFor(devices[0], &error);
    EXPECT_TRUE(guest->connect(*stream, devices[0], BluetoothTransport::kUuid, &error)) << error;
    EXPECT_TRUE(stream->write(bytes(test::kHello), 1s, &error)) << error;
    EXPECT_EQ(readText(*stream, test::kHello.size()), test::kHello);
    // ACCEPT is set on the connection thread. Waiting for it lets a test send or inject frames as
    // soon as this returns.
    EXPECT_TRUE(waitFor([&] { return ServerStateStream::currentState() == ServerState::ACCEPT; }));
    return stream;
  }

  // Tests expect exactly one CLOSE for a connection that was served and none when no peer ever
  // came.
  int closes() const {
    const auto v = state.values();
    return static_cast<int>(std::count(v.begin(), v.end(), ServerState::CLOSE));
  }

  std::shared_ptr<engine::bluetooth::LocalDeviceBackend> guest = folder.device("Guest");
  Recorder<ServerState> state;
  // Declared after the recorder its sink writes to, so it is destroyed first.
  engine::rx::Subscription states;
};

TEST_F(BluetoothHostTest, ServesOneDeviceBothWaysUntilItLeaves) {
  Recorder<engine::Vec2> bombs;
  auto bombSub = NetworkStateStream::getBombPosition().subscribe(bombs.sink());
  auto peer = hostAndJoin();
  ASSERT_TRUE(peer);
  EXPECT_EQ(Session::mode(), GameModeState::SERVER_MULTIPLAYER);

  // Nobody else finds the host while it serves this device.
  EXPECT_TRUE(guest->devices().empty());

  std::string error;
  // The star is both the opening and the closing mark of a bomb frame, and "4.5,2" between them
  // becomes the vector (4.5, 2).
  ASSERT_TRUE(peer->write(bytes("*4.5,2*"), 1s, &error));
  ASSERT_TRUE(waitFor([&] { return bombs.size() == 1; }));
  EXPECT_EQ(bombs.values()[0], (engine::Vec2{4.5f, 2.0f}));

  // A message without payload is just its mark twice, hence two bytes to read.
  ServerStateStream::send(DetonautDTO(GameInfo::TIMER_SYNC));
  EXPECT_EQ(readText(*peer, 2), "%%");

  // Nobody calls Disconnect here: the peer's close alone must make start() return, or join() would
  // not come back.
  peer->close();
  thread.join();
  EXPECT_EQ(closes(), 1);
  EXPECT_TRUE(logged(log, "closing the Bluetooth connection (stream ended)"));
}

TEST_F(BluetoothHostTest, GarbageAndOverlongFramesLeaveTheConnectionServing) {
  Recorder<engine::Vec2> bombs;
  auto bombSub = NetworkStateStream::getBombPosition().subscribe(bombs.sink());
  auto peer = hostAndJoin();
  ASSERT_TRUE(peer);
  std::string error;
  const std::string overlong = "*" + std::string(5000, '7') + "*";
  ASSERT_TRUE(peer->write(bytes(overlong), 1s, &error));
  // Each piece of junk is closed by its own mark, so the valid bomb frame starts cleanly. As it
  // comes last, its arrival shows that everything before it was already handled, and a count of
  // one shows that none of it was published as a bomb.
  ASSERT_TRUE(peer->write(bytes("?junk?\x01\x02\x01=not:a:move=*1,1*"), 1s, &error));
  ASSERT_TRUE(waitFor([&] { return bombs.size() == 1; }));
  EXPECT_EQ(bombs.values()[0], (engine::Vec2{1.0f, 1.0f}));
  EXPECT_EQ(ServerStateStream::currentState(), ServerState::ACCEPT);
}

TEST_F(BluetoothHostTest, APeerSilentTooLongIsLost) {
  // Set before the connection exists. After the hello the bare peer writes nothing, so 150 ms of
  // quiet ends the connection, logged as a failed read and not as a stream that ended.
  BluetoothTransport::silenceMs() = 150;
  auto peer = hostAndJoin();
  ASSERT_TRUE(peer);
  thread.join();
  EXPECT_EQ(closes(), 1);
  EXPECT_TRUE(logged(log, "closing the Bluetooth connection (read failed)"));
  // The peer sees the end too.
  EXPECT_EQ(peer->read(2s).kind, ReadResult::Kind::End);
}

TEST_F(BluetoothHostTest, APeerThatStopsReadingIsDroppedWithoutHoldingUpTheSender) {
  BluetoothTransport::writeTimeoutMs() = 50;
  auto peer = hostAndJoin();
  ASSERT_TRUE(peer);
  // The peer reads nothing: once the system's buffers are full, one write gives up and the
  // connection ends.
  const DetonautDTO big(std::string(60000, 'x'), GameInfo::NEW_LEVEL_DATA);
  // At most 100 sends of 60000 characters, about 6 MB, and it stops as soon as the state leaves
  // ACCEPT.
  for (int k = 0; k < 100 && ServerStateStream::currentState() == ServerState::ACCEPT; ++k) {
    ServerStateStream::send(big);
    std::this_thread::sleep_for(1ms);
  }
  // The silence limit is still 10 s, so it could end the connection too; the "data not sent" line
  // checked below ties the end to the write.
  thread.join();
  EXPECT_EQ(closes(), 1);
  EXPECT_TRUE(logged(log, "data not sent"));
}

TEST_F(BluetoothHostTest, DisconnectEndsTheWaitForAPeer) {
  MultiplayerBluetoothServer::open();
  thread.start([] { MultiplayerBluetoothServer::start(); });
  // Seeing the device proves the service is on offer, so this Disconnect interrupts the wait for a
  // peer and not an earlier step.
  ASSERT_TRUE(waitFor([&] { return !guest->devices().empty(); }));
  MultiplayerBluetoothServer::Disconnect();
  thread.join();
  EXPECT_TRUE(logged(log, "could not connect"));
  EXPECT_TRUE(guest->devices().empty());
  EXPECT_EQ(closes(), 0);
  EXPECT_FALSE(MultiplayerBluetoothServer::isRunning());

  // A Disconnect that comes before the thread has even offered the service stops it too.
  MultiplayerBluetoothServer::open();
  MultiplayerBluetoothServer::Disconnect();
  thread.start([] { MultiplayerBluetoothServer::start(); });
  thread.join();
  EXPECT_TRUE(guest->devices().empty());
}

// ---- joining side

class BluetoothJoinTest : public BluetoothTransportTest {
 protected:
  void SetUp() override {
    BluetoothTransportTest::SetUp();
    BluetoothUtilities::useBackend(folder.device("Guest"));
    states = ClientStateStream::getStream().subscribe(state.sink());
    devices = BluetoothEvent::bluetoothSate().subscribe(deviceStates.sink());
    std::string error;
    listener = host->listen("svc", BluetoothTransport::kUuid, &error);
    ASSERT_TRUE(listener) << error;
  }

  /// Joins entry 0 of the list and takes the connection on the bare host.
  std::shared_ptr<engine::bluetooth::RfcommStream> join() {
    // The scan fills the list that connect(0) picks from, so it has to come first.
    EXPECT_EQ(BluetoothUtilities::getInstance().scanning().value_or(""), "Host");
    MultiplayerBluetoothClient::open();
    // connect() runs on its own thread because this one must accept the connection and answer the
    // hello.
    thread.start([] { MultiplayerBluetoothClient::connect(0); });
    auto peer = listener->accept();
    if (!peer) return nullptr;
    std::string error;
    EXPECT_TRUE(peer->write(bytes(test::kHello), 1s, &error)) << error;
    EXPECT_EQ(readText(*peer, test::kHello.size()), test::kHello);
    EXPECT_TRUE(waitFor([&] { return ClientStateStream::currentState() == ClientState::CONNECTED; }));
    return peer;
  }

  int closed() const {
    const auto v = state.values();
    return static_cast<int>(std::count(v.begin(), v.end(), ClientState::CLOSED));
  }

  std::shared_ptr<engine::bluetooth::LocalDeviceBackend> host = folder.device("Host");
  std::shared_ptr<engine::bluetooth::RfcommListener> listener;
  Recorder<ClientState> state;
  Recorder<BluetoothClientStateInfo> deviceStates;
  engine::rx::Subscription states, devices;
};

TEST_F(BluetoothJoinTest, ConnectsToTheChosenDeviceAndPlaysBothWays) {
  Recorder<std::string> levels;
  auto levelSub = NetworkStateStream::getNewLevelData().subscribe(levels.sink());
  auto peer = join();
  ASSERT_TRUE(peer);
  EXPECT_EQ(Session::mode(), GameModeState::CLIENT_MULTIPLAYER);
  EXPECT_TRUE(MultiplayerBluetoothClient::running());

  std::string error;
  ASSERT_TRUE(peer->write(bytes("#Stage 1-1#"), 1s, &error));
  ASSERT_TRUE(waitFor([&] { return levels.size() == 1; }));
  EXPECT_EQ(levels.values()[0], "Stage 1-1");

  ClientStateStream::send(DetonautDTO(GameInfo::GAME_SYNC));
  EXPECT_EQ(readText(*peer, 2), "\"\"");

  peer->close();
  thread.join();
  EXPECT_EQ(closed(), 1);
  EXPECT_FALSE(MultiplayerBluetoothClient::running());
  EXPECT_TRUE(deviceStates.values().empty());
}

// Disconnect on this thread and the end of reading on the connection thread both lead to closing;
// CLOSED must still be published once.
TEST_F(BluetoothJoinTest, DisconnectDuringPlayClosesExactlyOnce) {
  auto peer = join();
  ASSERT_TRUE(peer);
  MultiplayerBluetoothClient::Disconnect();
  thread.join();
  EXPECT_EQ(closed(), 1);
  EXPECT_EQ(peer->read(2s).kind, ReadResult::Kind::End);
}

TEST_F(BluetoothJoinTest, ARefusedAttemptMarksItsDeviceOnceAndAllowsANewOne) {
  struct Case {
    const char* what;
    std::int32_t index;
    bool hostLeaves;
  };
  // The order matters: the second case closes the listener for good, and it does so after its own
  // scan, so entry 0 is still listed but no longer answers.
  for (const Case& c : {Case{"no such entry", 3, false}, Case{"the host left after the scan", 0, true}}) {
    SCOPED_TRACE(c.what);
    // A fresh recorder each round, since the fixture's own gathers the marks of both.
    Recorder<BluetoothClientStateInfo> marks;
    auto markSub = BluetoothEvent::bluetoothSate().subscribe(marks.sink());
    ASSERT_TRUE(BluetoothUtilities::getInstance().scanning());
    if (c.hostLeaves) listener->close();
    MultiplayerBluetoothClient::open();
    const std::int32_t index = c.index;
    thread.start([index] { MultiplayerBluetoothClient::connect(index); });
    thread.join();
    const auto seen = marks.values();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (BluetoothClientStateInfo{c.index, BluetoothClientState::REFUSED}));
    EXPECT_FALSE(MultiplayerBluetoothClient::running());
    // Neither attempt may publish CONNECTED or CLOSED, so the starting EMPTY stays the only value
    // through both rounds.
    EXPECT_EQ(state.values(), std::vector<ClientState>{ClientState::EMPTY});
  }
}

}  // namespace
}  // namespace game
