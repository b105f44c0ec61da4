// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one shared handle on the machine's Bluetooth, held by the network session
// (NetworkSession::bluetoothAdapter); its backend is the one DETONAUT_BLUETOOTH names
// (BluetoothSetting.h), made on first use under the handle's lock. The lobby asks it about the
// adapter and the devices; the transport asks it for sockets.
//
// Threads: every call is safe from any thread; only the socket makers and what they return
// may block, and they belong on a connection thread.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bluetooth/DeviceBackend.h"
#include "game/multiplayer/BluetoothSockets.h"

namespace game {

class BluetoothUtilities {
 public:
  /// Joins the entries of a device list.
  static constexpr std::string_view kDeviceSeparator = "#0#<>#?#|#.,#";
  /// Characters of a device's name its list entry shows: with "Connecting " before them
  /// they fill the entry at the list's font size. A longer name is cut, with "…".
  static constexpr std::size_t kMaxLabelCharacters = 28;

  static BluetoothUtilities& getInstance();
  /// Puts `backend` behind the shared instance (tests; null goes back to the setting's
  /// choice at the next use).
  static void useBackend(std::shared_ptr<engine::bluetooth::DeviceBackend> backend);
  /// Lets go of the backend (and its threads); the next use makes a new one. At quit.
  static void release();

  /// False: no adapter. True while the backend is still looking (see isChecking()).
  bool deviceHaveBluetooth();
  /// The backend has not learnt yet whether there is an adapter.
  bool isChecking();
  bool isEnabled();
  /// Asks for the adapter to be switched on; it may take a while.
  void enableBluetooth();
  std::string getName();
  /// Why there is no adapter, in a player's words.
  std::string missingReason();
  /// The devices nearby and paired, joined by kDeviceSeparator; nothing when there are none.
  /// Remembers the list, so that an index names one of its entries.
  std::optional<std::string> scanning();
  /// Stops looking for devices. The result means nothing.
  bool cancelDiscovery();
  std::shared_ptr<BluetoothServerSocket> listenUsingRfcommWithServiceRecord(const std::string& name,
                                                                            const std::string& uuid);
  /// A socket to entry `index` of the last list; invalid when there is no such entry.
  std::shared_ptr<BluetoothSocket> createRfcommSocketToServiceRecord(const std::string& uuid, int index);
  /// "bluez", "local" or "none".
  std::string backendKind();

  /// Device list text for `devices`: labels joined by the separator, any separator inside a
  /// label taken out, each cut to kMaxLabelCharacters.
  static std::string joinDevices(const std::vector<engine::bluetooth::Device>& devices);

 private:
  std::shared_ptr<engine::bluetooth::DeviceBackend> backend();

  std::mutex mutex_;
  std::shared_ptr<engine::bluetooth::DeviceBackend> backend_;
  std::vector<engine::bluetooth::Device> lastList_;
};

}  // namespace game
