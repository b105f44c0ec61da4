// SPDX-License-Identifier: GPL-3.0-or-later
// The hello both sides exchange before anything else: only this game in this version is
// played with; a silent, stray, hostile or other-version peer is turned away, the lobby is
// told why, and the host waits on for the real device. A connection that dribbles bytes
// without ever completing a frame is as lost as a silent one.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "game/multiplayer/BluetoothTransport.h"
#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/ConnectionThread.h"
#include "game/multiplayer/Handshake.h"
#include "game/multiplayer/LoopbackPeer.h"
#include "game/multiplayer/MultiplayerBluetoothServer.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/MultiplayerTcpServer.h"
#include "game/multiplayer/NetworkSettings.h"
#include "game/multiplayer/WireTestSupport.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/ServerStateStream.h"
#include "game/streams/StreamTestSupport.h"
#include "support/BluetoothTestSupport.h"
#include "support/FreshNetwork.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using test::LoopbackPeer;
using test::Recorder;
using test::waitFor;

// Drives the hello exchange at three levels: parsing a payload on its own, one greeting over an
// in-memory byte source, and whole connections over loopback TCP and a Bluetooth backend. The
// fixture gathers what the connection cases judge by: the refusal texts handed to
// Handshake::onRefused and the host states published on ServerStateStream. A TCP case that needs
// the real host calls host() first, which starts the server and puts the bound port where the
// client looks for it. Time-outs and ports belong to the process, so a case may change them and
// TearDown puts the defaults back once both threads have ended.
const IpAddress kLoopback = *IpAddress::parse("127.0.0.1");

TEST(Handshake, AHelloNamesTheGameAndItsVersion) {
  const DetonautDTO hello = Handshake::hello();
  EXPECT_EQ(std::string(hello.data.begin(), hello.data.end()), test::kHello);
  struct Case {
    std::string payload;
    Handshake::Result result;
    int version;
  };
  // A version is reported only when digits follow the colon to the very end: "Detonaut:2" gives
  // OtherVersion with 2, "Detonaut:1x" gives NotTheGame with 0. The 0 of "Detonaut:0" is a version
  // that was read, so the result has to be looked at before the number. The name is matched with
  // its case.
  const std::vector<Case> cases = {
      {"Detonaut:1", Handshake::Result::Greeted, 1},
      {"Detonaut:2", Handshake::Result::OtherVersion, 2},
      {"Detonaut:0", Handshake::Result::OtherVersion, 0},
      {"Detonaut:", Handshake::Result::NotTheGame, 0},
      {"Detonaut:1x", Handshake::Result::NotTheGame, 0},
      {"Detonaut:-1", Handshake::Result::NotTheGame, 0},
      {"detonaut:1", Handshake::Result::NotTheGame, 0},
      {"Other:1", Handshake::Result::NotTheGame, 0},
      {"", Handshake::Result::NotTheGame, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    const Handshake::Outcome outcome = Handshake::read(c.payload);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.peerVersion, c.version);
  }
}

TEST(Handshake, NothingPastTheHelloIsReadAndWhatFollowsIsLeftForTheLoop) {
  // The hello and the next frame lie back to back, as they may when both arrive in a single TCP
  // read.
  test::StringByteSource source(std::string(test::kHello) + "*4.5,2*");
  std::vector<DetonautDTO> sent;
  EXPECT_TRUE(Handshake::greet(source, [&](const DetonautDTO& m) { sent.push_back(m); }).greeted());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Handshake::hello()) << "this side's hello goes first";
  // greet() has to stop at the last byte of the hello. Had it taken one more, the opening '*'
  // would be gone and the receive loop would begin in the middle of the bomb frame, at '4'.
  EXPECT_EQ(source.readByte(), '*');
}

class HandshakeTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetGameState();
    test_support::FreshNetwork::start();
    // Set after FreshNetwork::start(), which would put the default back. A peer that stays silent
    // costs this long, so it is kept well under the 2 to 3 seconds the cases wait for an answer or
    // a close.
    Handshake::timeoutMs() = 300;
    Handshake::onRefused = [this](const std::string& text) {
      std::lock_guard lock(mutex_);
      refusals_.push_back(text);
    };
    states_ = ServerStateStream::getStream().subscribe(hostStates.sink());
  }
  void TearDown() override {
    // The threads are ended before the callback is cleared, so none can be calling it meanwhile;
    // it captures this fixture and must not outlive it.
    MultiplayerTcpClient::shutdown();
    MultiplayerTcpServer::shutdown();
    Handshake::onRefused = nullptr;
    // Both connection threads have ended (the Bluetooth case joins its own): the next test
    // starts from the defaults.
    test_support::FreshNetwork::start();
    test::resetGameState();
  }

  std::uint16_t host() {
    NetworkSettings::setPort(0);
    MultiplayerTcpServer::startThread(kLoopback);
    // The server binds on its own thread, so the port is polled; 0 means it is not listening yet.
    EXPECT_TRUE(waitFor([] { return MultiplayerTcpServer::listeningPort() != 0; }));
    NetworkSettings::setPort(MultiplayerTcpServer::listeningPort());
    return MultiplayerTcpServer::listeningPort();
  }
  /// The refusals told to the lobby so far (they reach it on the main thread).
  std::vector<std::string> refusals() {
    // Drained before the lock is taken: the queued refusals run onRefused on this very thread, and
    // that locks the same non-recursive mutex.
    engine::MainThreadQueue::drain();
    std::lock_guard lock(mutex_);
    return refusals_;
  }
  // Goes through the recorded history, because an ACCEPT followed by another state would not show
  // in currentState().
  bool everAccepted() const {
    for (ServerState s : hostStates.values())
      if (s == ServerState::ACCEPT) return true;
    return false;
  }

  Recorder<ServerState> hostStates;
  // Declared after hostStates, so it is destroyed before the recorder whose sink it was given.
  engine::rx::Subscription states_;
  std::mutex mutex_;
  std::vector<std::string> refusals_;
};

TEST_F(HandshakeTransportTest, APeerThatDoesNotGreetAsThisGameIsTurnedAwayAndTheHostWaitsOn) {
  const std::uint16_t port = host();
  struct Case {
    const char* what;
    std::string sends;
    std::string told;
  };
  // The unfinished hello gets the same text as the silent peer, because only the time-out can end
  // the wait for its closing '@'. The others send enough to be judged by content, and only a
  // well-formed hello with another number is told as a version mismatch.
  const std::vector<Case> cases = {
      {"silent", "", "did not answer as Detonaut"},
      {"another version", "@Detonaut:2@",
       "another version of Detonaut tried to join (protocol 2; this one speaks 1)"},
      {"another program", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", "not Detonaut"},
      {"an older copy, straight to its messages", "=1,1:0:0=", "not Detonaut"},
      {"a hello that never ends", "@Detonaut:1", "did not answer as Detonaut"},
      {"a hello far too long", "@" + std::string(200, 'D') + "@", "not Detonaut"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted before connecting, so that reaching before + 1 can only be the refusal of this peer.
    const std::size_t before = refusals().size();
    LoopbackPeer peer(port);
    ASSERT_TRUE(peer.connected());
    if (!c.sends.empty()) peer.send(c.sends);
    EXPECT_EQ(peer.receive(test::kHello.size(), 2000), test::kHello) << "greeted first";
    // A reset counts as closed as well: TCP may answer with one when a socket is closed while
    // bytes sent to it, such as the rest of the HTTP request, are still unread.
    EXPECT_TRUE(peer.closedByOtherSide(3000)) << "then closed";
    ASSERT_TRUE(waitFor([&] { return refusals().size() == before + 1; }));
    EXPECT_NE(refusals().back().find(c.told), std::string::npos) << refusals().back();
    // The host is back at WAITING without another startThread(), which is what lets the next case
    // connect to the same port.
    EXPECT_EQ(ServerStateStream::currentState(), ServerState::WAITING);
  }
  // A port scanner: connect and close, again and again.
  for (int i = 0; i < 50; ++i) {
    const std::size_t before = refusals().size();
    { LoopbackPeer scan(port); }
    ASSERT_TRUE(waitFor([&] { return refusals().size() == before + 1; }));
  }
  // Checked before the real device joins, since that publishes an ACCEPT of its own.
  EXPECT_FALSE(everAccepted());

  // The real device is still served.
  ASSERT_TRUE(MultiplayerTcpClient::startThread("127.0.0.1"));
  EXPECT_TRUE(waitFor([] {
    return ServerStateStream::currentState() == ServerState::ACCEPT &&
           ClientStateStream::currentState() == ClientState::CONNECTED;
  }));
}

TEST_F(HandshakeTransportTest, AJoiningDeviceLeavesAHostThatDoesNotGreetAsThisGame) {
  struct Case {
    const char* what;
    std::string answer;
    std::string failure;
  };
  const std::vector<Case> cases = {
      {"silent", "", "The host did not answer as Detonaut"},
      {"another version", "@Detonaut:7@",
       "The host runs another version of Detonaut (protocol 7; this one speaks 1)"},
      {"an older host, straight to the records", "+1:3:4.5:2:3:True:9:1200:300:1+", "not a Detonaut host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::resetGameState();
    // A bare listener plays the host, so the case decides what is answered and when.
    TcpListener fake;
    ASSERT_TRUE(fake.open(kLoopback, 0, nullptr));
    NetworkSettings::setPort(fake.boundPort());
    Recorder<ClientState> clientStates;
    auto watch = ClientStateStream::getStream().subscribe(clientStates.sink());
    ASSERT_TRUE(MultiplayerTcpClient::startThread("127.0.0.1"));
    auto stop = std::make_shared<StopSignal>();
    std::string error;
    auto joined = fake.accept(stop, &error);
    ASSERT_TRUE(joined) << error;
    // In the silent case nothing is written, but joined stays open until the end of the pass, so
    // the client leaves because of its time-out and not because the connection closed.
    if (!c.answer.empty())
      joined->write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(c.answer.data()),
                                                  c.answer.size()));
    // The failure text is read only after the attempt has ended.
    ASSERT_TRUE(waitFor([] { return !MultiplayerTcpClient::isRun(); }, 5s));
    EXPECT_NE(MultiplayerTcpClient::lastFailure().find(c.failure), std::string::npos)
        << MultiplayerTcpClient::lastFailure();
    for (ClientState s : clientStates.values()) EXPECT_NE(s, ClientState::CONNECTED);
    MultiplayerTcpClient::shutdown();
  }
}

TEST_F(HandshakeTransportTest, AConnectionThatDribblesBytesButNoFrameIsClosedLikeASilentOne) {
  MultiplayerTcpServer::timeoutMs() = 400;
  const std::uint16_t port = host();
  LoopbackPeer peer(port);
  peer.send(std::string(test::kHello));
  ASSERT_TRUE(waitFor([] { return ServerStateStream::currentState() == ServerState::ACCEPT; }));
  // A frame begun, then a byte every 150 ms: never a pause as long as the time-out.
  peer.send("*");
  // Twelve gaps of 150 ms make 1800 ms, over four times the 400 ms time-out, yet each gap is
  // shorter than it. A clock restarted by each byte would never run out, so the close shows that
  // only a complete frame restarts it. The loop ends early once the state leaves ACCEPT.
  for (int i = 0; i < 12 && ServerStateStream::currentState() == ServerState::ACCEPT; ++i) {
    std::this_thread::sleep_for(150ms);
    peer.send("7");
  }
  EXPECT_EQ(ServerStateStream::currentState(), ServerState::CLOSE) << "closed within the time-out's reach";
}

TEST_F(HandshakeTransportTest, TheBluetoothHostTurnsAwayAStrangerAndServesTheDeviceAfterIt) {
  test_support::BluetoothFolder folder;
  BluetoothUtilities::useBackend(folder.device("Host"));
  ConnectionThread thread{[] { MultiplayerBluetoothServer::Disconnect(); }};
  MultiplayerBluetoothServer::open();
  thread.start([] { MultiplayerBluetoothServer::start(); });
  auto guest = folder.device("Guest");
  const auto connect = [&](const std::string& sends) {
    // The guest has to see the host's device before at(0) can be used; at() would throw on an
    // empty list.
    EXPECT_TRUE(waitFor([&] { return !guest->devices().empty(); }));
    std::string error;
    const auto device = guest->devices().at(0);
    auto stream = guest->socketFor(device, &error);
    EXPECT_TRUE(guest->connect(*stream, device, BluetoothTransport::kUuid, &error)) << error;
    EXPECT_TRUE(stream->write(test::bytesOf(sends), 1s, &error)) << error;
    return stream;
  };
  auto stranger = connect("@Other:1@");
  EXPECT_EQ(stranger->read(2s).byte, '@') << "greeted";
  ASSERT_TRUE(waitFor([&] { return refusals().size() == 1; }));
  EXPECT_NE(refusals()[0].find("not Detonaut"), std::string::npos) << refusals()[0];
  EXPECT_FALSE(everAccepted());

  auto device = connect(std::string(test::kHello));
  EXPECT_TRUE(waitFor([] { return ServerStateStream::currentState() == ServerState::ACCEPT; }));
  // The server is told to disconnect, then its thread is joined, and only then is the backend
  // taken away, so the thread cannot be using it at that moment.
  MultiplayerBluetoothServer::Disconnect();
  thread.join();
  BluetoothUtilities::useBackend(nullptr);
}

}  // namespace
}  // namespace game
