// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>

#include "engine/rx/Observable.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/ServerState.h"

namespace test_support {
class FreshStreams;
}

namespace game {

// The server role: its connection state and its send stream. The received-message streams
// are the shared ones of NetworkStateStream.
class ServerStateStream : public NetworkStateStream {
 public:
  /// Connection state, a value stream starting at NO_BIND.
  static void setState(ServerState state);
  static engine::rx::Observable<ServerState> getStream();
  static ServerState currentState();

  /// Outgoing messages; the connected server transport writes each one.
  static void send(const DetonautDTO& message);
  static engine::rx::Observable<DetonautDTO> onSend();

 private:
  // What the holder keeps (HolderStreams.h), made at first use and kept for the process.
  // The tests' support starts it afresh (tests/support/FreshStreams.h); the game never does.
  friend class test_support::FreshStreams;
  struct Streams;
  static std::unique_ptr<Streams>& streams();
};

}  // namespace game
