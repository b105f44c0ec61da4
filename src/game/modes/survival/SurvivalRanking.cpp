// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/survival/SurvivalRanking.h"

namespace game {

namespace {

// Turns a score into a place by searching a constant table that runs from high to low. placeOf
// depends on that order: it climbs from the lowest entry and stops at the first one the score
// fails to reach.
constexpr std::array<std::int32_t, SurvivalRanking::kEntries> kScores{
    5000000, 4582500, 4233700, 3485100, 2954300, 1695100, 1351500, 801500, 543800, 525700, 524800, 501600,
    439700,  432200,  305600,  245500,  167700,  130400,  122900,  106200, 98300,  96000,  89600,  58300,
    56200,   51500,   50400,   45100,   44000,   43700,   41600,   38100,  36400,  35600,  35200,  35100,
    32100,   31800,   31000,   30900,   29800,   29700,   28900,   28000,  27700,  26900,  26400,  25900,
    25200,   25100,   24800,   23700,   23100,   22900,   21600,   19900,  18900,  18100,  17600,  17100,
    16900,   16800,   16100,   15800,   15600,   15100,   15100,   14900,  14400,  14200,  13600,  13500,
    13200,   11900,   11500,   11400,   11200,   10500,   10100,   9300,   8400,   7700,   7200,   7100,
    6100,    5700,    4600,    3700,    3400,    3300,    2700,    1900,   1300,   100};

}  // namespace

const std::array<std::int32_t, SurvivalRanking::kEntries>& SurvivalRanking::scores() { return kScores; }

std::int32_t SurvivalRanking::placeOf(std::int32_t score) {
  // An equal score counts as reached: 100 passes index 93, stops at 1300 on index 92 and gets
  // place 94, while 99 gets 95. The two 15100 entries are passed together, so place 67 is never
  // given.
  for (std::int32_t k = kEntries - 1; k >= 0; --k)
    if (score < kScores[static_cast<std::size_t>(k)]) return k + 2;
  return 1;
}

}  // namespace game
