// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game expects of a machine's Bluetooth: the adapter (there or not, on or off, its
// name), the devices nearby or paired, a listening service under a name and UUID, and a
// stream to a chosen device. Two backends serve it: BlueZ for real RFCOMM, and a local one
// in which copies of the game on one machine see each other as devices.
//
// Threads: adapter(), devices() and the discovery calls never block (a backend that has to
// ask a system service does so on a thread of its own and answers from what it last
// learnt); listen() and connect() block and belong on a connection thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/bluetooth/RfcommListener.h"
#include "engine/bluetooth/RfcommStream.h"

namespace engine::bluetooth {

struct AdapterState {
  enum class Presence {
    Checking,  // not known yet: the backend is still asking
    Absent,    // no adapter (see `reason`)
    Present,
  };
  Presence presence = Presence::Checking;
  bool powered = false;
  /// The adapter's name as other devices see it.
  std::string name;
  /// Why there is no adapter, in words a player understands.
  std::string reason;
};

struct Device {
  /// What a list entry shows.
  std::string label;
  /// What connect() needs to reach it (an address or a socket path).
  std::string address;
};

class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;

  /// "bluez", "local" or "none", for the trace and the log.
  virtual std::string kind() const = 0;
  virtual AdapterState adapter() = 0;
  /// Asks for the adapter to be switched on; it may take a while, or not happen.
  virtual void powerOn() = 0;
  /// Devices nearby (found by discovery) and paired, in a stable order.
  virtual std::vector<Device> devices() = 0;
  virtual void startDiscovery() {}
  virtual void cancelDiscovery() {}

  /// A service other devices can connect to. Null with `error` when it cannot be offered.
  virtual std::shared_ptr<RfcommListener> listen(const std::string& serviceName, const std::string& uuid,
                                                 std::string* error) = 0;
  /// A socket for `device`, not yet connected; null with `error` when none can be made.
  virtual std::shared_ptr<RfcommStream> socketFor(const Device& device, std::string* error) = 0;
  /// Connects `stream` (from socketFor) to the service `uuid` on `device`. Blocks; close()
  /// on the stream cuts it short.
  virtual bool connect(RfcommStream& stream, const Device& device, const std::string& uuid,
                       std::string* error) = 0;
};

/// A machine without Bluetooth: always absent, for `reason`.
std::unique_ptr<DeviceBackend> makeNoAdapterBackend(std::string reason);

}  // namespace engine::bluetooth
