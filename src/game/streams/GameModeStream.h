// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "game/streams/GameModeState.h"

namespace game {

// Mode of play and the values that go with it. Plain statics read and written directly;
// they keep their values across scene loads until the menu or a transport changes them.
class GameModeStream {
 public:
  /// Win count of each battle player, entry playerNumber - 1. Main thread only.
  static inline std::vector<std::int32_t> battleWins;
  /// Written by the transports' threads when a connection starts, read by gameplay on the
  /// main thread, hence atomic.
  static inline std::atomic<GameModeState> GameMode{GameModeState::SINGLEPLAYER};
  /// Identifier the next created enemy receives; each creator takes it and adds 1.
  static inline std::int32_t freeId = 0;
  /// First segment of the stored-record keys of the current mode: "single", "survival",
  /// "Battle", "temp" or a save slot "multi1".."multi3". Main thread only.
  static inline std::string saveMode = "single";

  /// Back to the values at process start. Tests only.
  static void resetForTests();
};

}  // namespace game
