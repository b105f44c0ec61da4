// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace game {

// The running score and best score of the campaign, kept across level scenes. The hero
// loads them from its record when a level starts; passing the portal stores them; the
// main menu zeroes them. Main thread only.
class StatisticController {
 public:
  static inline std::int32_t points = 0;
  static inline std::int32_t bestPoints = 0;
  /// Kept for the record layout; nothing reads it.
  static inline std::int32_t life = 0;

  /// All three back to 0 (the menu's start, tests).
  static void reset();
};

}  // namespace game
