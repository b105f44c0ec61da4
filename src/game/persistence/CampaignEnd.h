// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the campaign came to when the heroes passed the last portal ("Stage 8-8"), for the
// ending to show after the records have been started over: the final score, the best
// score and the seconds played. Also the seconds of play of the level running now, which
// the campaign flow counts and the last portal adds to those stored. Part of the session.
#include <cstdint>

namespace game {

struct CampaignEnd {
  /// Seconds of GAMEPLAY in the campaign level running now (the scene controller counts).
  float levelSeconds = 0.0f;

  /// Set by the last portal; `reached` says that it was passed in this run.
  bool reached = false;
  std::int32_t finalScore = 0;
  std::int32_t bestScore = 0;
  std::int32_t secondsPlayed = 0;
};

}  // namespace game
