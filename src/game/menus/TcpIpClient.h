// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The join panel of two-device play over TCP/IP: it lists the games hosted on the local
// network (the host's player and the mode), refreshed while it is open, and joins the one
// chosen; or the player types the address the host panel shows and presses Connect. The
// connection runs on its own thread, and the level the host names loads here with the
// records the host sent. A status line says how the attempt is going ("Connecting...",
// what failed), so a wrong address is plain to see.
//
// Who calls what: MainMenu::SetFindGame() activates the panel; its Connect button (or
// Enter in the field) calls Connect(); Back, Escape (its panel navigator) and leaving the
// menu close it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/rx/Subscription.h"
#include "game/multiplayer/TcpSocket.h"
#include "game/multiplayer/discovery/FoundGames.h"

namespace engine {
class InputField;
class Label;
}  // namespace engine

namespace game {

class TcpIpClient : public engine::ComponentOf<TcpIpClient> {
 public:
  static constexpr const char* kConnecting = "Connecting...";
  static constexpr const char* kWaitingForHost = "Connected. Waiting for the host's level...";
  /// How soon a game hosted on the local network shows on the list.
  static constexpr double kListedWithinSeconds = 3.0;

  /// The object "Panel/Panel/ip" holding the address field.
  engine::ObjectRef inputIp;
  engine::ComponentRef<engine::InputField> field;
  /// The status line.
  engine::ComponentRef<engine::Label> status;
  /// The list of games found on the network (its items are made here), and the line under it.
  engine::ObjectRef gamesContent;
  engine::ComponentRef<engine::Label> searchText;
  /// The main menu object, shown again on close.
  engine::ObjectRef screenController;
  engine::Runtime<engine::rx::Subscription> newLevel;

  /// Starts an attempt with the typed text, unless one is running.
  void Connect();
  /// Starts an attempt to `address` (typed, or a game found on the network) on `port`
  /// (0: the configured one).
  void connectTo(const std::string& address, std::uint16_t port = 0);
  /// Joins the game listed `index`th (from the top), if its mode is the one the menu came for.
  void joinFound(std::size_t index);
  /// The games the list shows now, top first.
  const std::vector<discovery::FoundGame>& listedGames() const { return listed_; }
  /// The address this device looks for games from: the listen setting, else its first
  /// private address.
  static std::optional<IpAddress> ownAddress();
  /// Whether the menu came here to join a battle (which asks the host for places).
  bool joinsBattle() const;
  /// The battle lobby as the host last told it: "Ann (host), Bob (31 ms)".
  static std::string battleLobbyText();
  void Close();
  /// The host named `level`: play it with the records the host sent. A name this build has
  /// no level for ends the connection with a message.
  void startLevel(const std::string& level);
  /// The typed address.
  std::string typed() const;

  void onEnable() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  void setStatus(const std::string& text);
  void showProgress();
  /// Looks for games while no attempt runs; stops while one does.
  void keepSearching();
  void stopSearching();
  void stopWaitingForFirst();
  /// Remakes the list's buttons when the games found changed.
  void refreshList();
  /// The line under the list: looking, what keeps it from looking, or how to choose.
  void showSearch();
  void clearList();
  bool attempted_ = false;
  engine::Runtime<bool> connectPending_;
  engine::Runtime<bool> joinSent_;
  /// A message that stays until the next attempt (the host's level cannot be played).
  std::string held_;
  bool searching_ = false;
  bool waitingForFirst_ = false;
  double searchStartedAt_ = 0.0;
  std::uint64_t listedVersion_ = 0;
  std::vector<discovery::FoundGame> listed_;
  std::vector<engine::ObjectRef> entries_;
};

}  // namespace game
