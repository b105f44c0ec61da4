// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bluetooth through BlueZ: RFCOMM sockets and service records from libbluetooth, the adapter
// (power, name, discovery, known devices) from the BlueZ service on the system bus.
//
// The bus is asked on a thread of this backend's own, about once a second and at once when
// the game asks for something, so a missing or stuck service never holds up a frame: until
// the first answer the adapter reads Checking, and with no bus, no service or no adapter it
// reads Absent with the reason.
#include <memory>

#include "engine/bluetooth/DeviceBackend.h"

namespace engine::bluetooth {

/// The RFCOMM channel a host takes when it is free, and a joining device tries when the
/// host's service record cannot be read.
inline constexpr int kPreferredRfcommChannel = 11;

std::unique_ptr<DeviceBackend> makeBluezBackend();

}  // namespace engine::bluetooth
