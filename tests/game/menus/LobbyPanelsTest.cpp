// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's panels for two-device play, in the real menu scene: the save slots, the host
// panel (which listens on 127.0.0.1 here, as the setting tells it) and the join panel; and
// the host's address rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/menus/MenuNotice.h"
#include "game/menus/MenuScene.h"
#include "game/menus/MenuTestSupport.h"
#include "game/menus/SavePanel.h"
#include "game/menus/TcpIpClient.h"
#include "game/menus/TcpIpServer.h"
#include "game/multiplayer/Handshake.h"
#include "game/multiplayer/LoopbackPeer.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/MultiplayerTcpServer.h"
#include "game/multiplayer/NetworkSettings.h"
#include "game/multiplayer/WireTestSupport.h"
#include "game/persistence/SaveHealth.h"
#include "game/persistence/Session.h"
#include "game/scenes/Content.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/ServerStateStream.h"
#include "support/FreshNetwork.h"

namespace game {
namespace {

using test::waitFor;

using test::LoopbackPeer;

// Plays the save slot, host and join panels in the menu scene over loopback connections, then
// checks the address rules without any scene. The tests follow the lobby's path: a chosen slot
// sets hostSaveKey, the host panel listens, a device that sends the right hello receives the
// slot's records and then the level's name, and the level is loaded. The other end is a
// LoopbackPeer or the game's own client and server in one process. Session, settings, streams and
// network threads are static, so set-up renews the network before the menu loads and tear-down
// ends the threads before the menu goes.
class LobbyPanelsTest : public test::MenuTest {
 protected:
  void SetUp() override {
    test::MenuTest::SetUp();
    // Before the menu is loaded: its panels listen on the session's streams.
    test_support::FreshNetwork::start();
    // Keeps the host on the loopback address whatever networks the machine has.
    NetworkSettings::setListenAddress("127.0.0.1");
    NetworkSettings::setPort(0);  // any free port
    registerMenuScene();
    // Where a fresh slot starts; the level itself is not needed here.
    engine::SceneManager::registerBuilder("Stage 1-1", [](engine::Scene& s) { s.createObject("Level"); });
    ASSERT_TRUE(engine::SceneManager::loadSceneNow(kMenuSceneName));
    frame();
    menu = engine::SceneManager::activeScene().findWithTag("MainMenu")->getComponent<MainMenu>();
  }
  void TearDown() override {
    // Both ends are shut down while the menu still exists, because its panels listen on the
    // streams these threads feed.
    MultiplayerTcpClient::shutdown();
    MultiplayerTcpServer::shutdown();
    // Tests choose other slots, and the session outlives them, so the key is put back by hand.
    Session::get().hostSaveKey = "multi1/player1";
    test::MenuTest::TearDown();
    // The connection threads have ended and the menu is gone: the next test starts from the
    // defaults.
    test_support::FreshNetwork::start();
  }

  // Gives an empty string when the object is gone or has no label, so a comparison fails with a
  // readable message instead of a crash.
  static std::string text(const engine::ObjectRef& labelObject) {
    auto* o = labelObject.get();
    auto* l = o ? o->getComponent<engine::Label>() : nullptr;
    return l ? l->text : std::string();
  }
  static void store(const std::string& key, const std::string& level, std::int32_t points = 0) {
    // Starts from the campaign's defaults, so a stored record differs from a fresh one only in
    // level and points.
    PlayerData record = Save::campaignDefaults();
    record.playedLevel = level;
    record.points = points;
    Save::setSave(key, record);
  }
  /// Frames until the host listens; then the port it listens on.
  std::uint16_t hostListening() {
    // The port reads 0 until the server's thread has bound one. A function that returns a value
    // cannot use ASSERT, so after a timeout the test goes on with port 0 and is already marked as
    // failed.
    EXPECT_TRUE(runUntilRealtime([] { return MultiplayerTcpServer::listeningPort() != 0; }));
    return MultiplayerTcpServer::listeningPort();
  }

  MainMenu* menu = nullptr;
};

TEST_F(LobbyPanelsTest, SaveSlotsShowTheLevelReachedOrEmptyAndClearingResetsBothRecords) {
  // One slot for each case: slot 1 has no record, slot 2 has progress, and slot 3 has a record
  // still at the first level, which counts as empty.
  store("multi2/player1", "Stage 2-5", 300);
  store("multi2/player2", "Stage 2-5", 300);
  store("multi3/player1", "Stage 1-1");
  menu->SetSave();
  frame();
  auto* slots = menu->savePanel->getComponent<SavePanel>();
  ASSERT_TRUE(menu->savePanel->activeSelf());
  EXPECT_EQ(slots->save1_txt->text, "Empty") << "never stored";
  EXPECT_EQ(slots->save2_txt->text, "Stage 2-5");
  EXPECT_EQ(slots->save3_txt->text, "Empty") << "still at the first level";
  EXPECT_FALSE(slots->clear1->activeSelf());
  EXPECT_TRUE(slots->clear2->activeSelf());
  EXPECT_FALSE(slots->clear3->activeSelf());

  slots->ClearSave2();
  EXPECT_EQ(slots->save2_txt->text, "Empty");
  EXPECT_TRUE(slots->clear2->activeSelf()) << "the button stays until the panel opens again";
  // A slot is a pair of records, one for each player, and clearing must reset both.
  for (const char* key : {"multi2/player1", "multi2/player2"}) {
    EXPECT_EQ(Save::getSave(key).playedLevel, "Stage 1-1") << key;
    EXPECT_EQ(Save::getSave(key).points, 0) << key;
  }
}

TEST_F(LobbyPanelsTest, ChoosingASlotMakesItTheHostsKeyAndOpensTheHostPanel) {
  menu->SetSave();
  frame();
  menu->savePanel->getComponent<SavePanel>()->CheckoutToSave3();
  frame();
  // The key names the first player's record of the slot; the part before the slash is the slot
  // itself.
  EXPECT_EQ(Session::get().hostSaveKey, "multi3/player1");
  EXPECT_FALSE(menu->savePanel->activeSelf());
  EXPECT_TRUE(menu->TCP_IP_Server->activeSelf());
  EXPECT_FALSE(menu->screenControls->activeSelf());
}

TEST_F(LobbyPanelsTest, TheHostSendsTheSlotsRecordsAndLevelToTheDeviceThatJoinsAndLoadsThatLevel) {
  // The host loads this level by name once a device has joined, so the name must be registered
  // first.
  engine::SceneManager::registerBuilder("Stage 2-5", [](engine::Scene& s) { s.createObject("Level"); });
  store("multi2/player1", "Stage 2-5", 300);
  store("multi2/player2", "Stage 2-5", 300);
  // Sets the key directly, as choosing slot 2 in the save panel would.
  Session::get().hostSaveKey = "multi2/player1";
  menu->SetHostGame();
  frame();
  auto* host = menu->TCP_IP_Server->getComponent<TcpIpServer>();
  const std::uint16_t port = hostListening();
  EXPECT_EQ(text(host->ip), "127.0.0.1") << "the address the setting names";
  EXPECT_EQ(ServerStateStream::currentState(), ServerState::WAITING);

  LoopbackPeer peer(port);
  ASSERT_TRUE(peer.connected());
  // Connecting alone starts nothing; it is the right hello that makes the host send its records
  // and load the level.
  peer.send(std::string(test::kHello));
  ASSERT_TRUE(runUntilRealtime([] { return engine::SceneManager::activeScene().name() == "Stage 2-5"; }));
  EXPECT_EQ(Session::mode(), GameModeState::SERVER_MULTIPLAYER);
  EXPECT_EQ(Session::get().saveSlot, "multi2");
  // The level's name is the last of the parts checked here, so once it has arrived the hello and
  // both records are in the text as well.
  ASSERT_TRUE(waitFor([&] { return peer.received().find("#Stage 2-5#") != std::string::npos; }));
  const std::string& wire = peer.received();
  // rfind with position 0 matches only at the very start, so this is a "begins with" check.
  EXPECT_EQ(wire.rfind(test::kHello, 0), 0u) << "the host greets first: " << wire;
  const auto one = wire.find("+1:");
  const auto two = wire.find("+2:");
  // These must stop the test: npos is the largest value, and the order checks below would mean
  // nothing with it.
  ASSERT_NE(one, std::string::npos) << wire;
  ASSERT_NE(two, std::string::npos) << wire;
  EXPECT_LT(one, two);
  EXPECT_LT(two, wire.find("#Stage 2-5#")) << "the records go before the level's name";
  EXPECT_NE(wire.find(":300:"), std::string::npos) << "the slot's points travel: " << wire;
}

// Once 2 of 1000 connect-and-close cycles pushed a waiting host into an empty level.
TEST_F(LobbyPanelsTest, ARawConnectionOrAWrongHelloNeverMakesAWaitingHostLoadALevel) {
  // The hooks go in before onRefused is copied, so the wrapper below passes each refusal on to the
  // handler in place by then and the notice still appears.
  content::installHooks();
  int turnedAway = 0;
  const Handshake::Notice shown = Handshake::onRefused;
  // The wrapper counts refusals through references to this test's local variables, so it is taken
  // out again at the end of the test.
  Handshake::onRefused = [&](const std::string& text) {
    ++turnedAway;
    shown(text);
  };
  // A silent connection is turned away only when this time has run out; 200 ms keeps the first
  // case short.
  Handshake::timeoutMs() = 200;
  bool loaded = false;
  engine::SceneManager::registerBuilder("Stage 2-5", [&](engine::Scene& s) {
    // Set by the level's builder, so a load is noticed even if another scene were active by the
    // time of the check.
    loaded = true;
    s.createObject("Level");
  });
  store("multi2/player1", "Stage 2-5");
  Session::get().hostSaveKey = "multi2/player1";
  menu->SetHostGame();
  frame();
  const std::uint16_t port = hostListening();
  struct Case {
    const char* what;
    std::string sends;
    std::string notice;
  };
  // Three ways to fail the greeting, each with its own notice: silence until the timeout, a hello
  // with another version, and bytes that do not begin like a hello.
  const std::vector<Case> cases = {
      {"nothing", "", "A device connected but did not answer as Detonaut; it was turned away"},
      {"a wrong hello", "@Detonaut:2@", "another version of Detonaut"},
      {"bytes of no game", "\x16\x03\x01\x02\x00", "Something that is not Detonaut connected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The peer stays connected until the notice appears, so it is the host that ends the
      // greeting and not the peer hanging up.
      LoopbackPeer peer(port);
      ASSERT_TRUE(peer.connected());
      if (!c.sends.empty()) peer.send(c.sends);
      ASSERT_TRUE(runUntilRealtime([&] {
        return MenuNotice::lastMessage().find(c.notice) != std::string::npos;
      })) << MenuNotice::lastMessage();
    }
    // A few more frames, so that a load queued late would still show up.
    frames(5);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), kMenuSceneName);
    // Back to waiting, which the next case needs in order to be greeted at all.
    EXPECT_EQ(ServerStateStream::currentState(), ServerState::WAITING);
  }
  for (int i = 0; i < 50; ++i) {
    const int before = turnedAway;
    { LoopbackPeer scan(port); }
    // Waits for exactly one more refusal before the next connection, so every cycle is handled and
    // none is counted twice.
    ASSERT_TRUE(runUntilRealtime([&] { return turnedAway == before + 1; }));
  }
  frames(5);
  EXPECT_FALSE(loaded) << "a port scanner";

  // After more than fifty refusals a proper hello must still work; otherwise a host that had
  // stopped answering would pass the checks above.
  LoopbackPeer device(port);
  device.send(std::string(test::kHello));
  EXPECT_TRUE(runUntilRealtime([&] { return loaded; })) << "the host still waits for the real device";
  // Both handlers are static and would outlive this test, the first one with references to its
  // locals.
  Handshake::onRefused = nullptr;
  SaveHealth::handler = nullptr;
}

TEST_F(LobbyPanelsTest, ClosingTheHostPanelStopsListeningAndPutsTheWaitingTextBack) {
  menu->SetHostGame();
  frame();
  auto* host = menu->TCP_IP_Server->getComponent<TcpIpServer>();
  const std::string waitingText = host->waitingText;
  const std::uint16_t port = hostListening();
  // Lets the dots change the label first; otherwise the check on waitingText would pass even if
  // Close put nothing back.
  frames(70);  // the dots run a second at a time
  host->Close();
  EXPECT_EQ(host->waiting->text, waitingText);
  EXPECT_FALSE(menu->TCP_IP_Server->activeSelf());
  EXPECT_TRUE(menu->screenControls->activeSelf());
  // Ends the server's thread before the probe below, so the refused connection does not depend on
  // how quickly the thread notices the close.
  MultiplayerTcpServer::shutdown();
  EXPECT_FALSE(LoopbackPeer(port).connected()) << "nobody listens after the panel closed";

  menu->SetHostGame();
  frame();
  // The port is asked for again because the setting is 0: the second listening may get another
  // port than the first.
  EXPECT_TRUE(LoopbackPeer(hostListening()).connected()) << "opening it again listens afresh";
}

TEST_F(LobbyPanelsTest, TheHostPanelSaysWhenItCannotHost) {
  TcpListener taken;
  // Port 0 lets the system pick a free port, which this listener holds until the test ends. Naming
  // the same port in the settings then makes the host panel's own attempt fail.
  ASSERT_TRUE(taken.open(*IpAddress::parse("127.0.0.1"), 0, nullptr));
  NetworkSettings::setPort(taken.boundPort());
  menu->SetHostGame();
  auto* host = menu->TCP_IP_Server->getComponent<TcpIpServer>();
  ASSERT_TRUE(runUntilRealtime([&] { return !host->problem->text.empty(); }));
  EXPECT_NE(host->problem->text.find("Cannot host on port"), std::string::npos) << host->problem->text;
}

TEST_F(LobbyPanelsTest, TheJoinPanelLoadsTheLevelTheHostNamesAndSaysWhatWentWrong) {
  engine::SceneManager::registerBuilder("Stage 1-5", [](engine::Scene& s) { s.createObject("Level"); });
  menu->SetFindGame();
  frame();
  auto* join = menu->TCP_IP_Client->getComponent<TcpIpClient>();
  ASSERT_TRUE(join->field->isFocused()) << "ready for typing";
  // Client and server run in this one process, so both states can be read here. Messages are sent
  // only once both ends agree that they are connected.
  const auto bothConnected = [] {
    return ClientStateStream::currentState() == ClientState::CONNECTED &&
           ServerStateStream::currentState() == ServerState::ACCEPT;
  };

  join->field->setText("abc");
  join->Connect();
  // Text that is no address ends the attempt by itself, with no server running; the frame after it
  // lets the panel show the reason.
  ASSERT_TRUE(runUntilRealtime([] { return !MultiplayerTcpClient::isRun(); }));
  frame();
  EXPECT_NE(join->status->text.find("not an address"), std::string::npos) << join->status->text;

  MultiplayerTcpServer::startThread(*IpAddress::parse("127.0.0.1"));
  ASSERT_TRUE(waitFor([] { return MultiplayerTcpServer::listeningPort() != 0; }));
  // The server took any free port, and the client connects to the port in the settings, so the
  // real one is written there before Connect.
  NetworkSettings::setPort(MultiplayerTcpServer::listeningPort());
  join->field->setText("127.0.0.1");
  join->Connect();
  ASSERT_TRUE(runUntilRealtime(bothConnected));
  // Neither text names a campaign level, so the joining side must report it and stay in the menu.
  ServerStateStream::send(DetonautDTO("MenuGame", GameInfo::NEW_LEVEL_DATA));   // no level to play
  ServerStateStream::send(DetonautDTO("new level", GameInfo::NEW_LEVEL_DATA));  // the portal's word
  EXPECT_TRUE(runUntilRealtime([&] { return join->status->text.find("cannot load") != std::string::npos; }))
      << join->status->text;
  EXPECT_EQ(engine::SceneManager::activeScene().name(), kMenuSceneName);

  // A level it can play: the next attempt goes there with the host's records.
  ASSERT_TRUE(runUntilRealtime([] { return !MultiplayerTcpClient::isRun(); }));
  // The server is started anew for the second attempt, and its port is read again before the
  // client uses it.
  MultiplayerTcpServer::shutdown();
  MultiplayerTcpServer::startThread(*IpAddress::parse("127.0.0.1"));
  ASSERT_TRUE(waitFor([] { return MultiplayerTcpServer::listeningPort() != 0; }));
  NetworkSettings::setPort(MultiplayerTcpServer::listeningPort());
  join->Connect();
  ASSERT_TRUE(runUntilRealtime(bothConnected));
  ServerStateStream::send(DetonautDTO("Stage 1-5", GameInfo::NEW_LEVEL_DATA));
  ASSERT_TRUE(runUntilRealtime([] { return engine::SceneManager::activeScene().name() == "Stage 1-5"; }));
  // The joining device plays on a slot of its own, apart from the multi slots a host offers.
  EXPECT_EQ(Session::get().saveSlot, "temp");
}

TEST(TcpIpServerAddresses,
     PrivateAddressesAreTheTenTheOneSeventyTwoSixteenAndTheOneNinetyTwoOneSixtyEightNetworks) {
  struct Case {
    const char* ip;
    bool isPrivate;
  };
  // The 172 rows sit on both sides of the range, which runs from 172.16 to 172.31. Loopback is not
  // private, and text that is not a full numeric address, such as "10" or "x.1.2.3", is simply
  // false.
  const std::vector<Case> cases = {
      {"10.0.0.5", true},    {"10.255.255.255", true}, {"172.16.0.1", true},   {"172.31.255.1", true},
      {"172.15.0.1", false}, {"172.32.0.1", false},    {"192.168.1.20", true}, {"192.169.0.1", false},
      {"127.0.0.1", false},  {"8.8.8.8", false},       {"abc", false},         {"", false},
      {"10", false},         {"x.1.2.3", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TcpIpServer::isPrivateAddress(c.ip), c.isPrivate) << c.ip;
}

TEST(TcpIpServerAddresses, TheHostTakesTheFirstPrivateIpv4AddressOfItsList) {
  EXPECT_EQ(TcpIpServer::firstPrivateAddress({"127.0.0.1", "192.168.1.20", "10.0.0.5"}), "192.168.1.20");
  EXPECT_EQ(TcpIpServer::firstPrivateAddress({"::1", "fe80::1", "172.20.3.4"}), "172.20.3.4");
  EXPECT_EQ(TcpIpServer::firstPrivateAddress({"127.0.0.1", "8.8.8.8", "fd00::1"}), std::nullopt);
  EXPECT_EQ(TcpIpServer::firstPrivateAddress({}), std::nullopt);
}

TEST(TcpIpClientAddresses, OnlyNumericAddressesAndLocalhostAreAcceptedAndNothingIsLookedUp) {
  struct Case {
    const char* typed;
    const char* address;  // nullptr: refused
  };
  const std::vector<Case> cases = {
      {"192.168.1.20", "192.168.1.20"},
      {" 10.0.0.5 ", "10.0.0.5"},
      {"::1", "::1"},
      {"localhost", "127.0.0.1"},
      {"abc", nullptr},
      {"192.168.1", nullptr},
      {"192.168.1.256", nullptr},
      {"", nullptr},
      {"host.example", nullptr},
  };
  for (const Case& c : cases) {
    const auto parsed = MultiplayerTcpClient::addressFromText(c.typed);
    if (c.address) {
      ASSERT_TRUE(parsed.has_value()) << c.typed;
      EXPECT_EQ(parsed->text, c.address) << c.typed;
    } else {
      EXPECT_FALSE(parsed.has_value()) << c.typed;
    }
  }
}

}  // namespace
}  // namespace game
