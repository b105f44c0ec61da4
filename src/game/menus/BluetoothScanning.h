// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The joining device's scanning panel: lists the devices the adapter reports, every 2
// seconds, as entries (PrefabDevice) a player taps; a tap starts the joining side of the
// transport for that device on its connection thread, and once connected the panel loads
// the level the host names, with save mode "temp".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/rx/Subscription.h"
#include "game/multiplayer/NetworkSession.h"

namespace engine {
class Label;
}

namespace game {

class BluetoothScanning : public engine::ComponentOf<BluetoothScanning> {
 public:
  /// The "looking for devices" label, its text now and when the panel started.
  engine::ComponentRef<engine::Label> scanText;
  std::string scanning;
  std::string scanningText;
  /// The list's container, and the entry template (inactive; copies are made active).
  engine::ObjectRef contentScrollView;
  engine::ObjectRef bluetoothDevice;
  /// The entries made from the last list, in list order.
  std::vector<engine::ObjectRef> deviceEntries;
  /// The last device-list text.
  std::string lastDeviceList;
  /// The next entry's index.
  std::int32_t i = 0;
  /// Seconds between two looks at the list.
  float scanSeconds = 2.0f;
  bool start_ = false;

  /// The joining side's connection thread (the network session's lobby's). Main thread.
  static ConnectionThread& client() { return NetworkSession::get().lobby().bluetoothClient; }

  /// The entries of a device-list text, in order; empty parts (a leading, trailing or
  /// doubled separator) make no entry.
  static std::vector<std::string> splitDevices(std::string_view list);

  void setUp();
  /// One look at the device list; rebuilds the entries when it changed.
  void scan();
  void addElement(const std::string& text, std::int32_t index);
  void clickDevice(std::int32_t index);
  /// Loads the level the host named, as the joining side.
  void startLevel(const std::string& level);
  void clear();
  void cleanUp();
  void Close();

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  engine::Runtime<engine::rx::Subscription> clk_, newLevel_;
  float sinceScan_ = 0.0f;
  float animationTime_ = -1.0f;
};

}  // namespace game
