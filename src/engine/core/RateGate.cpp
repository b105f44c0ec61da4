// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/RateGate.h"

namespace engine {

bool RateGate::admit(const std::string& kind, std::int64_t period, std::vector<Held>& summaries) {
  // A new period: what the last ones held back is told first, once for each kind.
  if (period != period_) {
    if (holding_ > 0)
      for (auto& [name, k] : kinds_)
        if (k.held > 0 && k.period != period) {
          summaries.push_back({name, k.period, k.held});
          k.held = 0;
          --holding_;
        }
    period_ = period;
  }
  Kind& k = kinds_[kind];
  if (k.period != period) {
    if (k.held > 0) {
      summaries.push_back({kind, k.period, k.held});
      k.held = 0;
      --holding_;
    }
    k.period = period;
    k.written = 0;
  }
  if (k.written < limit_) {
    ++k.written;
    return true;
  }
  if (k.held++ == 0) ++holding_;
  return false;
}

std::vector<RateGate::Held> RateGate::flush() {
  std::vector<Held> out;
  for (auto& [name, k] : kinds_)
    if (k.held > 0) out.push_back({name, k.period, k.held});
  kinds_.clear();
  holding_ = 0;
  return out;
}

}  // namespace engine
