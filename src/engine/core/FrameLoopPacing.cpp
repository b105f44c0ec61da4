// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/FrameLoopPacing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {
namespace {
// Clock readings in whole frames pick up rounding; a frame owed to within this is due.
constexpr double kTolerance = 1e-6;
}  // namespace

int FramePacer::advance(double elapsedSeconds) {
  if (!(elapsedSeconds > 0.0)) elapsedSeconds = 0.0;  // a clock that went back, or NaN
  owed_ += elapsedSeconds * speed_ / static_cast<double>(Time::kFrameTime);
  const double whole = std::floor(owed_ + kTolerance);
  if (whole < 1.0) return 0;
  const int cap = kMaxCatchUp * static_cast<int>(std::ceil(speed_));
  if (whole > cap) {
    dropped_ += static_cast<long>(whole) - cap;
    owed_ = 0.0;
    return cap;
  }
  owed_ = std::max(0.0, owed_ - whole);
  return static_cast<int>(whole);
}

double FramePacer::untilNextFrame() const {
  const double frames = 1.0 - owed_;
  if (frames <= kTolerance) return 0.0;
  return frames * static_cast<double>(Time::kFrameTime) / speed_;
}

void FramePacer::setSpeed(double speed) {
  if (!(speed > 0.0)) speed = 1.0;
  speed_ = std::clamp(speed, 0.25, 16.0);
}

}  // namespace engine
