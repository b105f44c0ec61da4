// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace engine {

// Adds frame times into a running window and, when it closes, publishes its rate, average and
// longest frame; lines() and the getters read those published values, which hold still until the
// next closing.
void FrameStats::addFrame(float seconds) {
  windowTime_ += seconds;
  ++windowFrames_;
  windowWorst_ = std::max(windowWorst_, seconds * 1000.0f);
  // While fps_ is zero a frame closes its window at once, so numbers appear without the
  // half-second wait.
  if (windowTime_ >= 0.5f || fps_ == 0.0f) {
    fps_ = windowTime_ > 0 ? static_cast<float>(windowFrames_) / windowTime_ : 0.0f;
    ms_ = windowFrames_ > 0 ? windowTime_ * 1000.0f / static_cast<float>(windowFrames_) : 0.0f;
    worst_ = windowWorst_;
    windowTime_ = 0.0f;
    windowFrames_ = 0;
    windowWorst_ = 0.0f;
  }
}

std::vector<std::string> FrameStats::lines() const {
  char a[64], b[96];
  std::snprintf(a, sizeof a, "%.1f fps", static_cast<double>(fps_));
  std::snprintf(b, sizeof b, "%.2f ms frame (worst %.2f ms)", static_cast<double>(ms_),
                static_cast<double>(worst_));
  return {a, b};
}

}  // namespace engine
