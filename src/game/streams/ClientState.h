// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace game {

// Connection state of the client role.
enum class ClientState : std::int32_t {
  EMPTY = 0,               // no connection attempted yet
  CONNECTING = 1,          // TCP connected and configured, stream not yet obtained
  CONNECTED = 2,           // subscribed to the send stream and reading
  CLOSED = 3,              // the connection ended (end of stream or read failure)
  RECONNECT = 4,           // never entered
  CONNECTION_REFUSED = 5,  // obtaining the TCP connection's stream failed
};

}  // namespace game
