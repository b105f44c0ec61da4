// SPDX-License-Identifier: GPL-3.0-or-later
// "Find Game" over TCP/IP lists the games hosted on the network (here the loopback subnet,
// as the listen setting says) by the host's name and mode while it is open, joins the one
// chosen, and says why a game of the other mode cannot be joined from here; the host panel
// announces its game while it waits.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/menus/MenuScene.h"
#include "game/menus/MenuTestSupport.h"
#include "game/menus/TcpIpClient.h"
#include "game/menus/TcpIpServer.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/MultiplayerTcpServer.h"
#include "game/multiplayer/NetworkSettings.h"
#include "game/multiplayer/discovery/BroadcastAnswerer.h"
#include "game/multiplayer/discovery/BroadcastSearch.h"
#include "game/multiplayer/discovery/GameAnnouncer.h"
#include "game/multiplayer/discovery/GameFinder.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/ServerStateStream.h"
#include "support/FreshNetwork.h"

namespace game {
namespace {

using namespace std::chrono_literals;

/// A port free for TCP and UDP on the loopback address now.
std::uint16_t freePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in in{};
  in.sin_family = AF_INET;
  in.sin_addr.s_addr = htonl(0x7F000001);
  bind(fd, reinterpret_cast<sockaddr*>(&in), sizeof in);
  socklen_t length = sizeof in;
  getsockname(fd, reinterpret_cast<sockaddr*>(&in), &length);
  close(fd);
  return ntohs(in.sin_port);
}

class FindGamePanelTest : public test::MenuTest {
 protected:
  void SetUp() override {
    test::MenuTest::SetUp();
    // Before the menu is loaded: its panels listen on the session's streams.
    test_support::FreshNetwork::start();
    NetworkSettings::setListenAddress("127.0.0.1");
    port = freePort();
    NetworkSettings::setPort(port);
    registerMenuScene();
    engine::SceneManager::registerBuilder("Stage 1-1", [](engine::Scene& s) { s.createObject("Level"); });
    ASSERT_TRUE(engine::SceneManager::loadSceneNow(kMenuSceneName));
    frame();
    menu = engine::SceneManager::activeScene().findWithTag("MainMenu")->getComponent<MainMenu>();
  }
  void TearDown() override {
    discovery::GameAnnouncer::stop();
    discovery::GameFinder::stop();
    MultiplayerTcpClient::shutdown();
    MultiplayerTcpServer::shutdown();
    test::MenuTest::TearDown();
    // The search, the announcer and the connection threads have ended and the menu is gone:
    // the next test starts from the defaults.
    test_support::FreshNetwork::start();
  }

  TcpIpClient& openFindGame() {
    menu->SetFindGame();
    frame();
    return *menu->TCP_IP_Client->getComponent<TcpIpClient>();
  }

  std::uint16_t port = 0;
  MainMenu* menu = nullptr;
};

TEST_F(FindGamePanelTest, TheGamesOnTheNetworkAreListedByNameAndModeAndTheChosenOneIsJoined) {
  MultiplayerTcpServer::startThread(*IpAddress::parse("127.0.0.1"));
  ASSERT_TRUE(runUntilRealtime([] { return MultiplayerTcpServer::listeningPort() != 0; }));
  discovery::GameAnnouncer::start(*IpAddress::parse("127.0.0.1"), port, port, discovery::HostedMode::Campaign,
                                  "Ann");
  // Another host on the subnet, hosting a battle.
  discovery::BroadcastAnswerer battleHost;
  ASSERT_TRUE(battleHost.start(*discovery::LocalSubnet::ofOwnAddress(*IpAddress::parse("127.0.0.1")), port,
                               {0, discovery::HostedMode::Battle, 18999, "bob"}, nullptr));

  TcpIpClient& join = openFindGame();
  ASSERT_TRUE(join.field->isFocused()) << "typing an address stays at hand";
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(runUntilRealtime([&] { return join.listedGames().size() == 2; }, 5.0));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  EXPECT_EQ(join.listedGames()[0].label(), "ann - campaign");
  EXPECT_EQ(join.listedGames()[1].label(), "bob - battle");
  EXPECT_EQ(events("game_found").size(), 2u);
  std::vector<std::string> shown;
  for (auto* l : join.gamesContent->getComponentsInChildren<engine::Label>()) shown.push_back(l->text);
  EXPECT_EQ(shown, (std::vector<std::string>{"ann - campaign", "bob - battle"}));

  join.joinFound(1);
  frame();
  EXPECT_NE(join.status->text.find("bob hosts a battle"), std::string::npos) << join.status->text;
  EXPECT_FALSE(MultiplayerTcpClient::isRun()) << "a battle is not joined from the campaign's menu";

  join.joinFound(0);
  ASSERT_TRUE(runUntilRealtime([] {
    return ClientStateStream::currentState() == ClientState::CONNECTED &&
           ServerStateStream::currentState() == ServerState::ACCEPT;
  }));
  EXPECT_FALSE(discovery::GameFinder::running()) << "no search while connected";
  EXPECT_TRUE(join.listedGames().empty());
  join.Close();
  battleHost.stop();
}

TEST_F(FindGamePanelTest, TheListGoesWithTheHostAndTheSearchEndsWithThePanel) {
  discovery::GameAnnouncer::start(*IpAddress::parse("127.0.0.1"), port, port, discovery::HostedMode::Campaign,
                                  "ann");
  TcpIpClient& join = openFindGame();
  ASSERT_TRUE(runUntilRealtime([&] { return join.listedGames().size() == 1; }, 5.0));
  EXPECT_EQ(join.searchText->text, "Choose a game, or type an address");
  discovery::GameAnnouncer::stop();
  EXPECT_TRUE(runUntilRealtime([&] { return join.listedGames().empty(); }, 8.0));
  EXPECT_EQ(join.searchText->text, "Looking for games...");
  join.Close();
  EXPECT_FALSE(discovery::GameFinder::running());
}

TEST_F(FindGamePanelTest, TheHostPanelAnnouncesItsGameWhileItWaitsAndNoLonger) {
  menu->SetHostGame();
  frame();
  ASSERT_TRUE(runUntilRealtime([] { return MultiplayerTcpServer::listeningPort() != 0; }));
  EXPECT_TRUE(discovery::GameAnnouncer::answering());
  discovery::FoundGames found;
  discovery::BroadcastSearch search;
  ASSERT_TRUE(search.start(*discovery::LocalSubnet::ofOwnAddress(*IpAddress::parse("127.0.0.1")), port, found,
                           nullptr));
  ASSERT_TRUE(runUntilRealtime([&] { return !found.list().empty(); }, 5.0));
  EXPECT_EQ(found.list().front().mode, discovery::HostedMode::Campaign);
  EXPECT_EQ(found.list().front().port, port);
  search.stop();
  menu->TCP_IP_Server->getComponent<TcpIpServer>()->Close();
  EXPECT_FALSE(discovery::GameAnnouncer::answering());
}

}  // namespace
}  // namespace game
