// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CampaignAutoplayer.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace test_support {

BotKeys CampaignAutoplayer::think(engine::Scene& scene) {
  BotKeys k = bot_.think(scene);
  if (verbose && (bot_.thought() != last_ || engine::Time::frameCount() % 60 == 0)) {
    last_ = bot_.thought();
    std::printf("%6lld %s\n", static_cast<long long>(engine::Time::frameCount()), last_.c_str());
  }
  return k;
}

}  // namespace test_support
