// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The network session as the process starts it: default port and address, every time-out
// at its constant, no connection, no sink for the wire log. The game never replaces it, so
// only the tests have this, as a friend of the session. Only while no connection thread
// runs: the old session's connections and threads go with it.
#include <memory>

#include "game/multiplayer/NetworkSession.h"

namespace test_support {

class FreshNetwork {
 public:
  static void start() { game::NetworkSession::slot() = std::make_unique<game::NetworkSession>(); }
};

}  // namespace test_support
