// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/discovery/AnswerBudget.h"

#include <algorithm>

namespace game::discovery {

// Keeps a store of answers that refills with time up to kPerSecond; a refused query spends nothing
// and does not restart its asker's gap.
bool AnswerBudget::allow(std::uint64_t asker, double now) {
  if (!started_) {
    started_ = true;
    filledAt_ = now;
  }
  // Half a second adds 10; a clock reading that goes back adds none.
  tokens_ = std::min(kPerSecond, tokens_ + std::max(0.0, now - filledAt_) * kPerSecond);
  filledAt_ = now;
  auto known = std::find_if(askers_.begin(), askers_.end(), [&](const Asker& a) { return a.id == asker; });
  if (known != askers_.end() && now - known->answeredAt < kAskerGapSeconds) return false;
  if (tokens_ < 1.0) return false;
  tokens_ -= 1.0;
  // Moving the asker to the end keeps the oldest answer first.
  if (known != askers_.end()) {
    askers_.erase(known);
  } else if (askers_.size() >= kAskersRemembered) {
    askers_.erase(askers_.begin());
  }
  askers_.push_back({asker, now});
  return true;
}

}  // namespace game::discovery
