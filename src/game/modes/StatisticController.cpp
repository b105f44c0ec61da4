/*
 * Zeroes the static score counters, which otherwise persist between level scenes.
 */
#include "game/modes/StatisticController.h"

namespace game {

void StatisticController::reset() {
  points = 0;
  bestPoints = 0;
  life = 0;
}

}  // namespace game
