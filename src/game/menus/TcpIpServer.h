// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host panel of two-device play over TCP/IP. Opened by the main menu after a save
// slot was chosen (or for a battle), it shows the address the other device types,
// listens there on its own connection thread and animates a waiting text. As soon as a
// device joins it sends the two player records and the level's name, and loads the
// level; the joining device loads the same one.
//
// While it waits, the game is announced on the local network (discovery::GameAnnouncer), so
// that the other device's Find Game lists it.
//
// Who calls what: MainMenu::SetHostGame() activates the panel (the set-up runs on its next
// frame); its Back button, Escape (its panel navigator) and leaving the menu close it. The host's record key
// is Session::get().hostSaveKey, set by the save slots ("multiN/player1") or for a battle.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/rx/Subscription.h"
#include "game/multiplayer/TcpSocket.h"
#include "game/multiplayer/discovery/DiscoveryWire.h"
#include "game/persistence/Session.h"

namespace engine {
class Label;
}

namespace game {

class TcpIpServer : public engine::ComponentOf<TcpIpServer> {
 public:
  static constexpr const char* kNotFound = "Not Found";
  static constexpr const char* kBattleWaiting = "Waiting for players; Start when all have joined";

  /// The label that shows the address ("Panel/Panel/ip").
  engine::ObjectRef ip;
  /// The label that shows the waiting text ("Panel/Panel/connect").
  engine::ObjectRef connect;
  engine::ComponentRef<engine::Label> waiting;
  /// A line under the waiting text for what went wrong (no address, port taken, ...).
  engine::ComponentRef<engine::Label> problem;
  /// The waiting label's text when the panel started; put back on close.
  std::string waitingText;
  /// Battle: the line that lists the devices that joined and their round trips, and the
  /// button that starts the match with them.
  engine::ComponentRef<engine::Label> devicesLabel;
  engine::ObjectRef startButton;
  /// The main menu object ("Main Menu/Menu Components" in the menu scene).
  engine::ObjectRef screenController;
  std::optional<IpAddress> ipAddress;
  engine::Runtime<engine::rx::Subscription> loadScene;
  /// The level to load; default "Stage 1-1".
  std::string loadedLevel = "Stage 1-1";
  /// True while the panel is set up; cleared on close so that the next opening sets it up.
  bool run = false;

  /// The record key of the host's first player (the shared host key).
  static std::string save_str();

  void setUp();
  void Close();
  /// On the first ACCEPT: records and level name to the peer, then the level loads.
  void startLevel();
  void SendPlayerData();
  /// Battle: the match starts with the devices that joined (none: it says so and waits).
  void StartBattle();
  /// "Joined: Ann (23 ms) Bob (2 players, 31 ms)".
  static std::string battleLobbyText();
  /// The level the host key's record continues from, when the game can build it.
  static std::optional<std::string> levelToHost();

  /// The first private IPv4 address of this device, or none.
  static std::optional<IpAddress> GetLocalIPAddress();
  /// The device's own IPv4 and IPv6 addresses, interface by interface.
  static std::vector<std::string> localAddresses();
  /// The first entry that is an IPv4 address for which isPrivateAddress holds.
  static std::optional<std::string> firstPrivateAddress(const std::vector<std::string>& addresses);
  /// 10.x.x.x, 172.16.x.x to 172.31.x.x and 192.168.x.x.
  static bool isPrivateAddress(const std::string& ip);
  /// T + ".", T + "..", T + "...", T, one a second, until stopped.
  engine::Sequence animationWaiting(std::string text);

  void update() override;
  void onDestroy() override;

 private:
  void setIp(const std::string& text);
  void setProblem(const std::string& text);
  void stopWaiting();
  void host();
  void hostBattle();
  /// Makes the lobby known on the local network until the level or the match starts.
  void announce(discovery::HostedMode mode, std::uint16_t tcpPort);
  bool animating_ = false;
  bool battleWaiting_ = false;
};

}  // namespace game
