// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host's Bluetooth waiting panel: shows the adapter's name, runs the host side of the
// transport on its connection thread and animates the waiting text; once a device is
// served it sends the two player records and the level, and loads the level, as the TCP
// host does.
//
// Opened by BluetoothServerPopUp once the adapter is on; its clean-up runs when the pop-up
// closes and when the panel is destroyed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/rx/Subscription.h"
#include "game/multiplayer/NetworkSession.h"
#include "game/persistence/Session.h"

namespace engine {
class Label;
}

namespace game {

class BluetoothServerWaiting : public engine::ComponentOf<BluetoothServerWaiting> {
 public:
  /// The waiting text and the adapter's name.
  engine::ComponentRef<engine::Label> wait, deviceName;
  /// A line under them for what keeps the host from offering a game.
  engine::ComponentRef<engine::Label> problem;
  /// The waiting label's text when the panel started; restored by the clean-up.
  std::string waitingText;
  /// The level loaded for the peer.
  std::string loadedLevel = "Stage 1-1";
  bool run = false;

  /// The host's connection thread (the network session's lobby's). Main thread.
  static ConnectionThread& server() { return NetworkSession::get().lobby().bluetoothServer; }
  /// Key of the host's first player record: the host key both host panels share
  /// (Session::get().hostSaveKey), set by the save slots and the main menu.
  static std::string save_str();

  void setUp();
  void cleanUp();
  /// On ACCEPT (main thread): save mode, records and level to the peer, then the level.
  void startLevel();
  void SendPlayerData();

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  engine::Runtime<engine::rx::Subscription> loadScene_;
  float animationTime_ = -1.0f;
};

}  // namespace game
