// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "engine/rx/Observable.h"
#include "game/streams/Directions.h"

namespace game {

// Events of the level grid and the count of living enemies. They belong to the level's
// scene (a service): each level starts with fresh streams and a count of 0, and the calls
// act on the running scene's. Main thread only.
class GameEventStream {
 public:
  /// The level grid changed (a hero moved a cell, a bomb appeared or vanished, a block broke).
  /// Events only: a subscriber sees changes published after it joined.
  static engine::rx::Observable<bool> getMapChangedStream();
  static void setMapChangedStream();

  /// Hero 1 (or 2) entered a new cell moving in the given direction. Events only.
  static engine::rx::Observable<Directions> getPlayer1DirectionStream();
  static void setPlayer1DirectionStream(Directions direction);
  static engine::rx::Observable<Directions> getPlayer2DirectionStream();
  static void setPlayer2DirectionStream(Directions direction);

  /// Number of living enemies, as a value stream starting at 0.
  static engine::rx::Observable<std::int32_t> getNumbersOfEnemyStream();
  /// Applies a change of the count (+1 when a counted enemy starts, -1 when it goes). The
  /// count never drops below 0, and the result is published even when it did not change.
  static void setNumbersOfEnemyStream(std::int32_t number);

  /// The count behind the enemy stream.
  static std::int32_t enemyLeft();
  /// Set once the count has been above zero in this level, so a count of 0 published
  /// before any enemy lived is not mistaken for a cleared level.
  static bool haveMonstersBeenRespawned();
};

}  // namespace game
