// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host side of a Bluetooth game: offers the game's service, serves the one device that
// connects, writes what ServerStateStream::onSend() publishes and hands every received
// frame to the host's decoder (MultiplayerTcpServer::checkData), the same one TCP uses.
//
// Who calls what:
//  - the host's waiting panel calls open() and then, on a connection thread, start(), which
//    returns when the connection ends;
//  - the panels, the scene controller and the program's quit call Disconnect() from the main
//    thread: it closes the sockets, which ends a blocked accept or read at once.
//
// Left to us and chosen here: once a device is served the service is taken off the air, so a
// second device is refused; a peer silent for BluetoothTransport::silence() is lost like a
// closed one; a message that cannot be written ends the connection (its peer may hold half
// of it).
#include <string>

#include "game/streams/DetonautDTO.h"

namespace game {

class MultiplayerBluetoothServer {
 public:
  /// The service name and UUID the host offers.
  static std::string APP_NAME();
  static const char* const UUID;

  /// Starts a new connection: the next start() serves it, and a Disconnect() from now on
  /// stops it even before start() has opened the service. Main thread.
  static void open();
  /// The host's whole connection on the calling thread: offer the service, wait for one
  /// device, serve it until the connection ends.
  static void start();
  /// Writes one message to the connected device; nothing when none is.
  static void sendData(const DetonautDTO& message);
  /// Ends the connection (or the wait for one). Safe from any thread, repeatedly.
  static void Disconnect();
  /// True from open() until the connection thread has finished.
  static bool isRunning();
};

}  // namespace game
