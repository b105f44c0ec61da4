// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers shared by the tests of the game's state holders and the wire decoders.
#include "engine/core/MainThreadQueue.h"
#include "engine/rx/Subscription.h"
#include "game/persistence/PlayerSaves.h"
#include "game/persistence/Save.h"
#include "game/streams/StreamsForTests.h"
#include "support/Recorder.h"

namespace game::test {

using test_support::Recorder;
using test_support::waitFor;

/// Every holder back to its process-start values, and no main-thread work left over.
inline void resetGameState() {
  resetAllStreamsForTests();
  Save::resetForTests();
  PlayerSaves::resetForTests();
  engine::MainThreadQueue::clear();
}

}  // namespace game::test
