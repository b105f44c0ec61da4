// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// std::lround for floats without a call into the maths library: drawing rounds every
// picture's corners and colours each frame, and the art's pixels millions of times at
// start-up. Rounds half away from zero, exactly as std::lround does.
#include <cmath>

namespace engine {

inline long roundHalfAway(float v) {
  const float a = std::fabs(v);
  // Below 2^22 a float's fraction is exact, so whole part plus "half or more" is exact too.
  if (!(a < 4194304.0f)) return std::lround(v);
  long r = static_cast<long>(a);
  if (a - static_cast<float>(r) >= 0.5f) ++r;
  return v < 0 ? -r : r;
}

}  // namespace engine
