// SPDX-License-Identifier: GPL-3.0-or-later
// The library-free rounding must give what std::lround gives, halves and edges included.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Rounding.h"

namespace {

TEST(Rounding, MatchesTheLibrarysHalfAwayFromZero) {
  const float below = std::nextafter(0.5f, 0.0f);  // where adding a half would round up
  for (float v : {0.0f, -0.0f, 0.5f, -0.5f, 1.5f, -1.5f, 2.5f, below, -below, 0.49999f, 254.5f, 255.49998f,
                  1023.75f, -7.25f, 4194303.5f, 4194304.0f, 8388607.0f, 1.0e9f, -1.0e9f})
    EXPECT_EQ(engine::roundHalfAway(v), std::lround(v)) << v;
  // A colour channel's range in fine steps, and each half with the floats either side.
  for (int k = -300 * 1024; k <= 300 * 1024; ++k) {
    const float v = static_cast<float>(k) / 1024.0f;
    ASSERT_EQ(engine::roundHalfAway(v), std::lround(v)) << v;
  }
  for (int n = -300; n <= 300; ++n) {
    const float half = static_cast<float>(n) + 0.5f;
    for (float v : {std::nextafter(half, -1000.0f), half, std::nextafter(half, 1000.0f)})
      ASSERT_EQ(engine::roundHalfAway(v), std::lround(v)) << v;
  }
}

}  // namespace
