// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the battle clock knows: whether it runs, the offset from this device's clock to the
// battle's, and the last round trips it was measured over. The network session holds the
// one instance (NetworkSession::battleClock); only BattleClock.cpp reads or writes it.
//
// Threads: under `mutex`, from the main thread and the connection's reading thread.
#include <array>
#include <cstdint>
#include <mutex>

#include "game/multiplayer/battle/BattleClock.h"

namespace game {

struct BattleClockState {
  struct Sample {
    double roundTrip = 0.0;
    double offsetMs = 0.0;  // battle ms minus local ms
  };

  /// Made again at each start and stop of the clock.
  struct Estimate {
    bool running = false;
    bool known = false;
    double offsetMs = 0.0;
    std::int32_t nextToken = 1;
    std::int32_t askedToken = 0;
    double askedAt = 0.0;
    std::array<Sample, BattleClock::kSamples> samples{};
    int count = 0;
    int next = 0;
  };

  std::mutex mutex;
  Estimate estimate;
};

}  // namespace game
