// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/BluetoothEvent.h"

namespace game {

engine::rx::EventStream<std::int32_t>& BluetoothEvent::selectedDevice() {
  static engine::rx::EventStream<std::int32_t> stream;
  return stream;
}

engine::rx::EventStream<BluetoothClientStateInfo>& BluetoothEvent::bluetoothSate() {
  static engine::rx::EventStream<BluetoothClientStateInfo> stream;
  return stream;
}

}  // namespace game
