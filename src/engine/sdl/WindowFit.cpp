// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/WindowFit.h"

#include <algorithm>

namespace engine {

// Plain integer arithmetic on rectangles, with no state kept between calls. The two size functions
// return x and y as 0, so only w and h carry an answer.
DesktopRect WindowFit::firstSize(const DesktopRect& usable) {
  // For a usable area of 1920 x 1040, across is 1912 / 640 = 2 and down is 1000 / 360 = 2, giving
  // 1280 x 720.
  const int across = (usable.w - kFrameWidth) / kBaseWidth;
  const int down = (usable.h - kFrameHeight) / kBaseHeight;
  const int times = std::max(1, std::min(across, down));
  return {0, 0, kBaseWidth * times, kBaseHeight * times};
}

DesktopRect WindowFit::keptSize(int width, int height, const DesktopRect& usable) {
  // std::clamp needs its upper bound at or above the lower one, even on a tiny screen.
  const int maxW = std::max(kMinWidth, usable.w);
  const int maxH = std::max(kMinHeight, usable.h);
  return {0, 0, std::clamp(width, kMinWidth, maxW), std::clamp(height, kMinHeight, maxH)};
}

bool WindowFit::onAScreen(const DesktopRect& at, const std::vector<DesktopRect>& screens) {
  for (const DesktopRect& s : screens) {
    // The top of the window, where it is grabbed, must show.
    const int left = std::max(at.x, s.x);
    // Negative when the two do not overlap sideways, which then fails the width test.
    const int right = std::min(at.x + at.w, s.x + s.w);
    const bool topShows = at.y >= s.y && at.y + kVisibleHeight <= s.y + s.h;
    if (right - left >= kVisibleWidth && topShows) return true;
  }
  return false;
}

}  // namespace engine
