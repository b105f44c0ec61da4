// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One Bluetooth connection's sockets, shared by the connection thread that opens them and
// Disconnect() on the main thread. Each socket is kept here, under the lock, before it is
// used, so closing the session closes whatever exists by then; one kept after the session
// was closed is closed at once.
#include <memory>
#include <mutex>

#include "engine/rx/Subscription.h"
#include "game/multiplayer/BluetoothSockets.h"
#include "game/multiplayer/Handshake.h"
#include "game/streams/DetonautDTO.h"

namespace game {

class BluetoothSession {
 public:
  /// Where a side keeps its current session: open() starts a new one, which the next
  /// connection uses and Disconnect() closes.
  class Slot {
   public:
    std::shared_ptr<BluetoothSession> current() const;
    void open();
    /// The current session, or a new one when none was opened.
    std::shared_ptr<BluetoothSession> currentOrNew();

   private:
    mutable std::mutex mutex_;
    std::shared_ptr<BluetoothSession> session_;
  };

  /// The host's service, while it waits for a device.
  void keepService(const std::shared_ptr<BluetoothServerSocket>& service);
  void keepSocket(const std::shared_ptr<BluetoothSocket>& socket);
  /// Opens and keeps both streams of `socket` (kept as well); the stream of bytes from the
  /// peer, or null (logged) when either stream cannot be made.
  std::shared_ptr<InputStream> openStreams(const std::shared_ptr<BluetoothSocket>& socket);
  /// The hello of both sides over streams just opened (see Handshake), read from
  /// `fromPeer` within the handshake's time and written to the peer.
  Handshake::Outcome greet(InputStream& fromPeer);
  /// Keeps the subscription that writes the side's messages, to end it on close.
  void keepSending(engine::rx::Subscription sending);

  /// Writes the message's frame to the peer; nothing before the streams are open. A write
  /// that fails is logged.
  void send(const DetonautDTO& message);
  /// Closes everything kept; true when the session was still open.
  bool close();
  bool closed() const;

  /// The connection thread is done with the session.
  void finish();
  bool finished() const;

 private:
  mutable std::mutex mutex_;
  bool stopped_ = false;
  bool finished_ = false;
  std::shared_ptr<BluetoothServerSocket> service_;
  std::shared_ptr<BluetoothSocket> socket_;
  std::shared_ptr<InputStream> fromPeer_;
  std::shared_ptr<OutputStream> toPeer_;
  engine::rx::Subscription sending_;
};

}  // namespace game
