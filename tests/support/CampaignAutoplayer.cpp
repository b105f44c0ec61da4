// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CampaignAutoplayer.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace test_support {

// Passes on the bot's keys unchanged and prints what the switches ask for. Boards are drawn only
// when a switch needs them.
BotKeys CampaignAutoplayer::think(engine::Scene& scene) {
  bot_.drawBoards = showDeaths || boardEvery > 0;
  // Read before the bot thinks, which may replace the thought; comparing the two finds the one
  // frame where the hero goes, so a death prints once.
  const bool wasGone = bot_.thought() == "gone";
  BotKeys k = bot_.think(scene);
  if (boardEvery > 0 && engine::Time::frameCount() % boardEvery == 0)
    std::printf("%lld %s\n%s\n", static_cast<long long>(engine::Time::frameCount()), bot_.thought().c_str(),
                bot_.board().c_str());
  if (showDeaths) {
    const long long frame = static_cast<long long>(engine::Time::frameCount());
    if (bot_.thought() == "gone" && !wasGone) {
      for (const std::string& b : boards_) std::printf("%s\n", b.c_str());
      boards_.clear();
    } else if (bot_.thought() != "gone" && frame % 12 == 0) {
      boards_.push_back(std::to_string(frame) + " " + bot_.thought() + "\n" + bot_.board());
      // Eight boards taken 12 frames apart cover roughly the last 96 frames.
      if (boards_.size() > 8) boards_.pop_front();
    }
  }
  if (verbose && (bot_.thought() != last_ || engine::Time::frameCount() % 60 == 0)) {
    last_ = bot_.thought();
    std::printf("%6lld %s\n", static_cast<long long>(engine::Time::frameCount()), last_.c_str());
  }
  return k;
}

}  // namespace test_support
