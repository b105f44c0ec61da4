// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which Bluetooth the game uses, from DETONAUT_BLUETOOTH:
//   bluez      the machine's adapter through BlueZ (the default)
//   local      copies of the game on this computer see each other as devices
//   local-off  the same, with the adapter starting switched off
//   none       a machine without an adapter
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/bluetooth/DeviceBackend.h"

namespace game {

enum class BluetoothChoice { Bluez, Local, LocalOff, None };

struct BluetoothSetting {
  static constexpr const char* kVariable = "DETONAUT_BLUETOOTH";
  /// The service name hosts offer (the app's identifier), unless DETONAUT_BLUETOOTH_SERVICE
  /// names another.
  static constexpr const char* kServiceName = "org.detonaut.game";
  static constexpr const char* kServiceVariable = "DETONAUT_BLUETOOTH_SERVICE";

  /// The choice a value names; nothing for a value that names none. Empty is the default.
  static std::optional<BluetoothChoice> parse(std::string_view value);
  /// One line saying what is wrong with the environment's value; empty when it is fine.
  static std::string check();
  /// The choice the environment names (the default for a bad value).
  static BluetoothChoice fromEnvironment();
  /// The service name in use.
  static std::string serviceName();
  /// A backend for `choice`; the local one keeps its sockets beside the open store when
  /// XDG_RUNTIME_DIR is unset.
  static std::shared_ptr<engine::bluetooth::DeviceBackend> makeBackend(BluetoothChoice choice);
};

}  // namespace game
