// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/streams/StreamsForTests.h"

#include "game/streams/ClientStateStream.h"
#include "game/streams/GameEventStream.h"
#include "game/streams/GameModeStream.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/ServerStateStream.h"

namespace game {

// Calls resetForTests on six holders one after another; nothing registers itself here, so a holder
// added later is reset by this function only once it has its own line.
void resetAllStreamsForTests() {
  GameStateStream::resetForTests();
  GameModeStream::resetForTests();
  GameEventStream::resetForTests();
  NetworkStateStream::resetForTests();
  ClientStateStream::resetForTests();
  ServerStateStream::resetForTests();
}

}  // namespace game
