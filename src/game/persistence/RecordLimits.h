// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ranges play can use, for every number a hero's record holds, on disk and on the
// wire alike. Records and peers are outside input (an old build, a crash, a player or a
// broken device may have written anything): the record reader brings each value into
// these ranges, the network reader refuses a message with a value outside them. The
// limits are far beyond anything the campaign's power-ups and the shop can give, yet small
// enough that no loop over bombs, blast cells or lives can run away and no sum of scores
// or coins can overflow.
#include <cstdint>
#include <limits>
#include <string_view>

#include "game/persistence/PlayerData.h"

namespace game {

struct RecordLimits {
  /// Scores: enemy points are added to them all game long, so they stay well below the
  /// 32-bit limit.
  static constexpr std::int32_t kMaxPoints = 999'999'999;
  static constexpr std::int32_t kMaxLives = 99;
  /// A hero that may hold no bomb, or has no blast, could not play.
  static constexpr std::int32_t kMinBombs = 1;
  static constexpr std::int32_t kMaxBombs = 100;
  static constexpr std::int32_t kMinExplosionRange = 1;
  static constexpr std::int32_t kMaxExplosionRange = 100;
  /// Cells per second. A hero that cannot move could not play; much faster than the top
  /// would pass walls between two physics steps.
  static constexpr float kMinSpeed = 1.0f;
  static constexpr float kMaxSpeed = 20.0f;
  static constexpr std::int32_t kMaxPlayerNumber = 4;
  /// A campaign played for ten years without a pause.
  static constexpr std::int32_t kMaxSecondsPlayed = 315'360'000;
  /// Coins are never negative; sums stop at the top instead of wrapping.
  static constexpr std::int32_t kMaxCoins = std::numeric_limits<std::int32_t>::max();
  /// Anchored positions of the on-screen controls, in canvas units either way.
  static constexpr float kMaxControlOffset = 4096.0f;
};

/// The first of a hero's bounded numbers (bombs, blast range, speed, lives) outside the
/// table, by name, or an empty view when all of them are inside. A speed that is not a
/// number is outside.
constexpr std::string_view heroValueOutOfRange(const PlayerData& hero) {
  using L = RecordLimits;
  if (hero.numberOfBombs < L::kMinBombs || hero.numberOfBombs > L::kMaxBombs) return "bombs";
  if (hero.explosionRange < L::kMinExplosionRange || hero.explosionRange > L::kMaxExplosionRange)
    return "blast range";
  if (!(hero.speed >= L::kMinSpeed && hero.speed <= L::kMaxSpeed)) return "speed";
  if (hero.life < 0 || hero.life > L::kMaxLives) return "lives";
  return {};
}

}  // namespace game
