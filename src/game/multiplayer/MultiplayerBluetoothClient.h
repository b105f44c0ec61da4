// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The joining side of a Bluetooth game: connects to a device of the scanned list, writes what
// ClientStateStream::onSend() publishes and hands every received frame to the client's
// decoder (MultiplayerTcpClient::checkData), the same one TCP uses.
//
// Who calls what: the scanning panel calls open() and then, on a connection thread,
// connect(index), which returns when the attempt fails or the connection ends; the panels,
// the scene controller and the program's quit call Disconnect() from the main thread.
// A refused attempt publishes (index, REFUSED) on BluetoothEvent::bluetoothSate() and no
// client state.
#include <atomic>
#include <cstdint>

#include "game/streams/DetonautDTO.h"

namespace game {

class MultiplayerBluetoothClient {
 public:
  static const char* const UUID;
  /// True from the start of an attempt until it is refused or the connection ends; the
  /// scanning panel ignores taps while it is set.
  /// (The network session's.)
  static std::atomic<bool>& running();

  /// Starts a new attempt: sets `running` at once (so a second tap is ignored even before
  /// the thread runs), and a Disconnect() from now on stops it. Main thread.
  static void open();
  /// The joining side's whole connection to device `index`, on the calling thread.
  static void connect(std::int32_t index);
  static void sendData(const DetonautDTO& message);
  /// Ends the attempt or the connection. Safe from any thread, repeatedly.
  static void Disconnect();
};

}  // namespace game
