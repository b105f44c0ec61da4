// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/StatisticController.h"

namespace game {

void StatisticController::reset() {
  points = 0;
  bestPoints = 0;
  life = 0;
}

}  // namespace game
