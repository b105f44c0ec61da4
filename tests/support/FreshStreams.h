// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's state holders as the process starts them: new streams (whoever subscribed to
// the old ones hears nothing more) and empty lists. The tests share one process, so each
// starts from here; the game itself never starts a holder afresh, so only the tests have
// this, as a friend of each holder. Only while no connection thread runs.
#include <memory>

#include "game/streams/ClientStateStream.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/HolderStreams.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/ServerStateStream.h"

namespace test_support {

class FreshStreams {
 public:
  static void start() {
    game::GameStateStream::streams() = std::make_unique<game::GameStateStream::Streams>();
    game::NetworkStateStream::streams() = std::make_unique<game::NetworkStateStream::Streams>();
    game::NetworkStateStream::clearEnemyDeathList();
    game::ClientStateStream::streams() = std::make_unique<game::ClientStateStream::Streams>();
    game::ClientStateStream::clearMap();
    game::ClientStateStream::clearEnemyList();
    game::ClientStateStream::clearTempPlayerData();
    game::ServerStateStream::streams() = std::make_unique<game::ServerStateStream::Streams>();
  }
};

}  // namespace test_support
