// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/BluetoothEvent.h"

#include "game/multiplayer/NetworkSession.h"

namespace game {

// Hands out the NetworkSession's own streams by reference, so callers here and users of the
// session share the same events.
engine::rx::EventStream<std::int32_t>& BluetoothEvent::selectedDevice() {
  return NetworkSession::get().selectedDevice;
}

engine::rx::EventStream<BluetoothClientStateInfo>& BluetoothEvent::bluetoothSate() {
  return NetworkSession::get().bluetoothClientState;
}

}  // namespace game
