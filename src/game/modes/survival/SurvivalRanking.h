// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed ranking of survival scores: entry k of `scores` is the score a player needs for
// place k + 1, from the best (place 1, 5000000 points) down to place 94 (100 points);
// anything below 100 is place 95, the place every new player starts from.
#include <array>
#include <cstdint>

namespace game {

class SurvivalRanking {
 public:
  static constexpr std::int32_t kEntries = 94;
  /// The place shown before any score: one below the last entry.
  static constexpr std::int32_t kLastPlace = kEntries + 1;

  static const std::array<std::int32_t, kEntries>& scores();

  /// The place of `score`: scanning from the lowest entry up, the first entry above the
  /// score puts it just below that entry; a score that beats none of them is place 1.
  static std::int32_t placeOf(std::int32_t score);
};

}  // namespace game
