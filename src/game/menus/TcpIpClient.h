#pragma once
// The join panel of two-device play over TCP/IP: the player types the address the host
// panel shows and presses Connect; the connection runs on its own thread, and the level
// the host names loads here with the records the host sent. A status line says how the
// attempt is going ("Connecting...", what failed), so a wrong address is plain to see.
//
// Who calls what: MainMenu::SetFindGame() activates the panel; its Connect button (or
// Enter in the field) calls Connect(); Back, Escape (its panel navigator) and leaving the
// menu close it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/rx/Subscription.h"

namespace engine {
class InputField;
class Label;
}  // namespace engine

namespace game {

class TcpIpClient : public engine::ComponentOf<TcpIpClient> {
 public:
  static constexpr const char* kConnecting = "Connecting...";
  static constexpr const char* kWaitingForHost = "Connected. Waiting for the host's level...";

  /// The object "Panel/Panel/ip" holding the address field.
  engine::ObjectRef inputIp;
  engine::ComponentRef<engine::InputField> field;
  /// The status line.
  engine::ComponentRef<engine::Label> status;
  /// The main menu object, shown again on close.
  engine::ObjectRef screenController;
  engine::Runtime<engine::rx::Subscription> newLevel;

  /// Starts an attempt with the typed text, unless one is running.
  void Connect();
  /// Starts an attempt to `address` (typed, or a game found on the network).
  void connectTo(const std::string& address);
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
  bool attempted_ = false;
  engine::Runtime<bool> connectPending_;
  engine::Runtime<bool> joinSent_;
  /// A message that stays until the next attempt (the host's level cannot be played).
  std::string held_;
};

}  // namespace game
