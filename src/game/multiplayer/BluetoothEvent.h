// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What passes between the Bluetooth device list's entries, its panel and the joining
// transport: taps on entries, and the connection state of one entry's device.
#include <cstdint>

#include "engine/rx/EventStream.h"

namespace game {

enum class BluetoothClientState : std::int32_t {
  WAITING = 0,
  CONNECTING = 1,  // published by the scanning panel when a tap starts an attempt
  CONNECTED = 2,
  REFUSED = 3,  // published by the transport when the attempt failed
};

struct BluetoothClientStateInfo {
  std::int32_t deviceIndex = 0;
  BluetoothClientState state = BluetoothClientState::WAITING;
  bool operator==(const BluetoothClientStateInfo&) const = default;
};

class BluetoothEvent {
 public:
  /// Indices of tapped entries.
  static engine::rx::EventStream<std::int32_t>& selectedDevice();
  static engine::rx::EventStream<BluetoothClientStateInfo>& bluetoothSate();
};

}  // namespace game
