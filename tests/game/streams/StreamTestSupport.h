// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers shared by the tests of the game's state holders and the wire decoders.
#include "engine/core/MainThreadQueue.h"
#include "engine/rx/Subscription.h"
#include "game/persistence/PlayerSaves.h"
#include "game/persistence/Session.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/GameEventStream.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/ServerStateStream.h"
#include "support/FreshStreams.h"
#include "support/Recorder.h"

namespace game::test {

using test_support::Recorder;
using test_support::waitFor;

/// A new session (with it a new memory of the store) and every state holder (game state,
/// network, client, server) as the process starts them. The tests share one process; the
/// game itself never starts either afresh.
inline void resetStreams() {
  Session::get() = Session{};
  Session::setMode(GameModeState::SINGLEPLAYER);
  test_support::FreshStreams::start();
}

/// Every holder back to its process-start values, and no main-thread work left over.
inline void resetGameState() {
  resetStreams();
  engine::MainThreadQueue::clear();
}

}  // namespace game::test
