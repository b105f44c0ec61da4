// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace game {

// Connection state of the server role.
enum class ServerState : std::int32_t {
  NO_BIND = 0,    // nothing listening yet
  WAITING = 1,    // the TCP server listens (the Bluetooth server does not announce it)
  ACCEPT = 2,     // a peer was accepted and reading has started
  CLOSE = 3,      // the connection ended
  RECONNECT = 4,  // never entered
};

}  // namespace game
