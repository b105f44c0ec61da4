// SPDX-License-Identifier: GPL-3.0-or-later
// Built instead of BluezDeviceBackend.cpp when the build found no libbluetooth or no
// sdbus-c++: the BlueZ setting then reads as a machine without an adapter, with the reason.
#include "engine/bluetooth/BluezDeviceBackend.h"

namespace engine::bluetooth {

std::unique_ptr<DeviceBackend> makeBluezBackend() {
  return makeNoAdapterBackend(
      "This build of the game has no BlueZ support (DETONAUT_BLUETOOTH=local plays between copies "
      "on this machine).");
}

}  // namespace engine::bluetooth
