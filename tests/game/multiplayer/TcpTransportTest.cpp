// SPDX-License-Identifier: GPL-3.0-or-later
// The TCP transport between two sides in one process, over 127.0.0.1 only: connection
// states on both roles, messages in both directions, stop() on either side at any moment,
// the one-peer rule, the silence time-out, bad peers and what a connection leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/multiplayer/LoopbackPeer.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/MultiplayerTcpServer.h"
#include "game/multiplayer/NetworkSettings.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/multiplayer/WireTestSupport.h"
#include "game/persistence/Session.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/ServerStateStream.h"
#include "game/streams/StreamTestSupport.h"
#include "support/FreshNetwork.h"

namespace game {
namespace {

using test::Recorder;
using test::waitFor;

// Runs a real host and a real joining client in one process and watches them through the state
// streams, the message streams and the log. host() lets the system choose a port and stores it in
// NetworkSettings; connectPair() then joins there and returns once both sides report a connection.
// LoopbackPeer takes the client's place where a peer has to misbehave or vanish. The work is done
// on connection threads, so results are waited for with waitFor, and TearDown ends both threads
// before the settings are restored.
const IpAddress kLoopback = *IpAddress::parse("127.0.0.1");

using test::LoopbackPeer;

bool logged(const test::LogCapture& log, const std::string& part) {
  for (const auto& line : log.lines())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

// Linux lists one entry in this folder for each open descriptor. The one opened to read the folder
// is counted too, but it is in every count alike, so two results can be compared.
std::size_t openDescriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// Here each entry is one thread of the process, the calling one included.
std::size_t runningThreads() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

class TcpTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetGameState();
    NetworkSettings::setPort(0);  // any free port; the client is told the bound one
  }
  void TearDown() override {
    MultiplayerTcpClient::shutdown();
    MultiplayerTcpServer::shutdown();
    // Both connection threads have ended: the next test starts from the defaults.
    test_support::FreshNetwork::start();
    test::resetGameState();
  }

  /// Starts hosting on 127.0.0.1 and waits until it listens; returns the port.
  std::uint16_t host() {
    // Set again on each call, because the previous hosting left its bound port here and the next
    // one would ask for that same port.
    NetworkSettings::setPort(0);
    MultiplayerTcpServer::startThread(kLoopback);
    EXPECT_TRUE(waitFor([] { return MultiplayerTcpServer::listeningPort() != 0; }));
    const std::uint16_t port = MultiplayerTcpServer::listeningPort();
    NetworkSettings::setPort(port);
    return port;
  }
  /// Hosts, joins and waits until both sides are connected.
  void connectPair() {
    host();
    // The ASSERT macros return without a value, so this helper is void, while host(), which
    // returns the port, uses EXPECT. A failure here leaves only the helper, not the test that
    // called it.
    ASSERT_TRUE(MultiplayerTcpClient::startThread("127.0.0.1"));
    ASSERT_TRUE(waitFor([] {
      return ServerStateStream::currentState() == ServerState::ACCEPT &&
             ClientStateStream::currentState() == ClientState::CONNECTED;
    }));
  }

  /// A fresh network session, made before the capture so that its sink goes into it.
  struct FreshStart {
    FreshStart() { test_support::FreshNetwork::start(); }
  } fresh_;
  test::LogCapture log;
};

TEST_F(TcpTransportTest, APairConnectsAndCarriesMessagesBothWays) {
  Recorder<ServerState> hostStates;
  Recorder<ClientState> clientStates;
  auto h = ServerStateStream::getStream().subscribe(hostStates.sink());
  auto c = ClientStateStream::getStream().subscribe(clientStates.sink());
  Recorder<MovementInfo> moves;
  auto m = NetworkStateStream::getPlayerVelocity().subscribe(moves.sink());

  connectPair();
  // The whole sequence is compared, so a state published twice or out of order fails as well. The
  // first entry is the state from before hosting began.
  EXPECT_EQ(hostStates.values(),
            (std::vector{ServerState::NO_BIND, ServerState::WAITING, ServerState::ACCEPT}));
  EXPECT_EQ(clientStates.values(),
            (std::vector{ClientState::EMPTY, ClientState::CONNECTING, ClientState::CONNECTED}));
  EXPECT_TRUE(logged(log, "server listening on port"));
  EXPECT_TRUE(logged(log, "connection accepted"));
  EXPECT_TRUE(logged(log, "connected"));

  // Client to host: the hero's movement, decoded by the host's decoder.
  ClientStateStream::send(
      DetonautDTO(encodeMovementInfo(MovementInfo{{4.5f, -3.5f}, 1, 0}), GameInfo::PLAYER_MOVE));
  ASSERT_TRUE(waitFor([&] { return moves.size() == 1; }));
  EXPECT_EQ(moves.values()[0].position, (engine::Vec2{4.5f, -3.5f}));
  EXPECT_EQ(moves.values()[0].direction, 1);

  // Host to client: a block of the map, which only the client decodes.
  ServerStateStream::send(DetonautDTO(encodeBlockInfo(BlockInfo{{3.0f, 2.0f}, 4}), GameInfo::MAP));
  ASSERT_TRUE(waitFor([] { return ClientStateStream::map().size() == 1; }));
  EXPECT_EQ(ClientStateStream::map()[0].type, 4);
}

TEST_F(TcpTransportTest, AHostOnTheIpv6LoopbackIsJoinedByItsAddress) {
  const IpAddress loopback6 = *IpAddress::parse("::1");
  // Opening a listener is the way to find out whether the machine has ::1 at all; without it the
  // test is skipped, not failed. The probe is closed again and the server binds a port of its own.
  TcpListener probe;
  if (!probe.open(loopback6, 0, nullptr)) GTEST_SKIP() << "no IPv6 loopback on this machine";
  probe.close();
  // host() is not used, as it listens on the IPv4 loopback only.
  MultiplayerTcpServer::startThread(loopback6);
  ASSERT_TRUE(waitFor([] { return MultiplayerTcpServer::listeningPort() != 0; }));
  NetworkSettings::setPort(MultiplayerTcpServer::listeningPort());
  ASSERT_TRUE(MultiplayerTcpClient::startThread("::1"));
  EXPECT_TRUE(waitFor([] {
    return ServerStateStream::currentState() == ServerState::ACCEPT &&
           ClientStateStream::currentState() == ClientState::CONNECTED;
  }));
}

TEST_F(TcpTransportTest, StoppingEitherSideClosesBothAtOnceAndEachStateIsPublishedOnce) {
  for (const bool clientStops : {true, false}) {
    SCOPED_TRACE(clientStops ? "the client stops" : "the host stops");
    // Reset before the recorders are made, so each pass counts only the states of its own
    // connection.
    test::resetGameState();
    Recorder<ServerState> hostStates;
    Recorder<ClientState> clientStates;
    auto h = ServerStateStream::getStream().subscribe(hostStates.sink());
    auto c = ClientStateStream::getStream().subscribe(clientStates.sink());
    connectPair();

    clientStops ? MultiplayerTcpClient::stop() : MultiplayerTcpServer::stop();
    // Five seconds is half the normal time-out, so a close within it comes from stop() and not
    // from silence.
    ASSERT_TRUE(waitFor(
        [] {
          return ServerStateStream::currentState() == ServerState::CLOSE &&
                 ClientStateStream::currentState() == ClientState::CLOSED;
        },
        std::chrono::seconds(5)))
        << "well before the 10 s time-out";
    // Both threads are ended before the records are read, so a second CLOSE published while they
    // wind down would still be counted.
    MultiplayerTcpClient::shutdown();
    MultiplayerTcpServer::shutdown();
    const auto hs = hostStates.values();
    const auto cs = clientStates.values();
    EXPECT_EQ(std::count(hs.begin(), hs.end(), ServerState::CLOSE), 1);
    EXPECT_EQ(std::count(cs.begin(), cs.end(), ClientState::CLOSED), 1);
    EXPECT_FALSE(MultiplayerTcpClient::isRun());
  }
}

TEST_F(TcpTransportTest, StopWhileWaitingEndsTheThreadAndLeavesTheStateAtWaiting) {
  const std::uint16_t port = host();
  MultiplayerTcpServer::stop();
  MultiplayerTcpServer::shutdown();
  // No peer was ever served, so there is no connection to report as closed and CLOSE is not
  // published.
  EXPECT_EQ(ServerStateStream::currentState(), ServerState::WAITING);
  EXPECT_FALSE(LoopbackPeer(port).connected()) << "nobody listens after stop()";

  // The next hosting starts a fresh listener.
  host();
  EXPECT_TRUE(LoopbackPeer(NetworkSettings::port()).connected());
}

TEST_F(TcpTransportTest, ASecondPeerIsRefusedWhileOneIsServed) {
  connectPair();
  LoopbackPeer second(NetworkSettings::port());
  // The kernel completes a connection to a listening socket even before accept() is called. A
  // failed connect therefore means that nothing listens on the port while a peer is served.
  EXPECT_FALSE(second.connected());
  EXPECT_EQ(ServerStateStream::currentState(), ServerState::ACCEPT) << "the first peer is still served";
}

TEST_F(TcpTransportTest, TenSecondsOfSilenceCloseTheConnectionOnBothSides) {
  // The same rule with a shorter clock, so the test does not wait ten seconds.
  MultiplayerTcpServer::timeoutMs() = 300;
  // Both clocks are set before the connection is made, and after it neither side sends anything,
  // so each has to notice the silence of the other.
  MultiplayerTcpClient::timeoutMs() = 300;
  connectPair();
  EXPECT_TRUE(waitFor(
      [] {
        return ServerStateStream::currentState() == ServerState::CLOSE &&
               ClientStateStream::currentState() == ClientState::CLOSED;
      },
      std::chrono::seconds(5)));
  EXPECT_TRUE(logged(log, "client not answering, closing the connection"));
  EXPECT_TRUE(logged(log, "server not answering, closing the connection"));
}

TEST_F(TcpTransportTest, TheKeepAliveHoldsAConnectionOpenPastTheTimeOut) {
  MultiplayerTcpServer::timeoutMs() = 300;
  MultiplayerTcpClient::timeoutMs() = 300;
  connectPair();
  // 900 ms is three times the time-out, and a message every 100 ms leaves room for a late one.
  // Both directions are needed, because each side times what it receives.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(900);
  while (std::chrono::steady_clock::now() < until) {
    ClientStateStream::send(DetonautDTO(GameInfo::GAME_SYNC));
    ServerStateStream::send(DetonautDTO(GameInfo::GAME_SYNC));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(ServerStateStream::currentState(), ServerState::ACCEPT);
  EXPECT_EQ(ClientStateStream::currentState(), ClientState::CONNECTED);
}

TEST_F(TcpTransportTest, JoiningFailuresAreLoggedPublishNoStateAndAllowANewAttemptAtOnce) {
  struct Case {
    std::string typed;
    std::string logged;
  };
  // A port nobody listens on: a listener opened and closed again.
  TcpListener probe;
  ASSERT_TRUE(probe.open(kLoopback, 0, nullptr));
  // The port was free a moment ago and nobody listens on it now, so the last case gets as far as
  // connecting and is turned down there.
  NetworkSettings::setPort(probe.boundPort());
  probe.close();
  // The first three texts are no numeric address; 300 is more than one part of an IPv4 address can
  // hold. Only the last one reaches the network.
  const std::vector<Case> cases = {
      {"abc", "address not understood"},
      {"192.168.1.300", "address not understood"},
      {"", "address not understood"},
      {"127.0.0.1", "connection failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Even a text that is no address gives true here: the failure shows once isRun() goes back to
    // false. That each pass can start shows that a failed attempt does not block the next.
    ASSERT_TRUE(MultiplayerTcpClient::startThread(c.typed));
    ASSERT_TRUE(waitFor([] { return !MultiplayerTcpClient::isRun(); }));
    EXPECT_TRUE(logged(log, c.logged));
    EXPECT_FALSE(MultiplayerTcpClient::lastFailure().empty());
    EXPECT_EQ(ClientStateStream::currentState(), ClientState::EMPTY);
  }
}

TEST_F(TcpTransportTest, ASecondAttemptWhileOneRunsIsRefused) {
  connectPair();
  EXPECT_FALSE(MultiplayerTcpClient::startThread("127.0.0.1"));
}

TEST_F(TcpTransportTest, GarbageOverLongAndUnknownFramesLeaveTheHostServingAndThenAcceptingARealPeer) {
  const std::uint16_t port = host();
  Recorder<engine::Vec2> bombs;
  auto b = NetworkStateStream::getBombPosition().subscribe(bombs.sink());
  {
    LoopbackPeer bad(port);
    ASSERT_TRUE(bad.connected());
    bad.send(std::string(test::kHello));
    ASSERT_TRUE(waitFor([] { return ServerStateStream::currentState() == ServerState::ACCEPT; }));
    // The length is given because of the zero byte in the third place; without it the string would
    // end after two bytes.
    bad.send(std::string("\x01\xff\x00garbage\x01", 11) + "?1,2:3?" +
             "'0,0:1:1'");                             // unknown and host-only codes
    bad.send("*" + std::string(5000, '7') + "*");      // far over the buffer
    bad.send("*abc,def*" + std::string("*1e999,2*"));  // not numbers
    bad.send("*4.5,2*");                               // and then a good one
    // Frames are read in the order sent, so once the good bomb is here the bad frames before it
    // have been dealt with. A count of exactly one shows that none of them came through as a
    // position.
    ASSERT_TRUE(waitFor([&] { return bombs.size() == 1; }));
    EXPECT_EQ(bombs.values()[0], (engine::Vec2{4.5f, 2.0f}));
  }
  // The peer's socket was closed at the end of the block above, and the host answers that loss
  // with CLOSE.
  ASSERT_TRUE(waitFor([] { return ServerStateStream::currentState() == ServerState::CLOSE; }));

  // The host can host again, for a real peer.
  MultiplayerTcpServer::shutdown();
  host();
  ASSERT_TRUE(MultiplayerTcpClient::startThread("127.0.0.1"));
  EXPECT_TRUE(waitFor([] { return ClientStateStream::currentState() == ClientState::CONNECTED; }));
}

TEST_F(TcpTransportTest, ManyConnectAndCloseCyclesLeaveNoDescriptorOrThreadBehind) {
  // Warm up once, so that lazily made process-wide things are not counted as leaks.
  host();
  {
    // The peer is a temporary, so it connects, sends the hello and closes within this one
    // statement.
    LoopbackPeer(NetworkSettings::port()).send(std::string(test::kHello));
    ASSERT_TRUE(waitFor([] { return ServerStateStream::currentState() == ServerState::CLOSE; }));
  }
  // Shut down before counting, so the baseline holds neither the listener nor the server thread.
  MultiplayerTcpServer::shutdown();
  const std::size_t descriptors = openDescriptors();
  const std::size_t threads = runningThreads();

  // One descriptor or thread left behind per cycle would add up to 100, which cannot be taken for
  // chance.
  for (int i = 0; i < 100; ++i) {
    const std::uint16_t port = host();
    {
      LoopbackPeer peer(port);
      ASSERT_TRUE(peer.connected());
      peer.send(std::string(test::kHello));
    }
    ASSERT_TRUE(waitFor([] { return ServerStateStream::currentState() == ServerState::CLOSE; }));
    MultiplayerTcpServer::shutdown();
  }
  // Compared for equality with the baseline, which was taken in the same state: after a shutdown,
  // with no peer open.
  EXPECT_EQ(openDescriptors(), descriptors);
  EXPECT_EQ(runningThreads(), threads);
}

}  // namespace
}  // namespace game
