// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window opens and how big: the first window fills as much of the screen as a
// whole multiple of the game's picture can, and a remembered window comes back within the
// screens there are now.
#include <gtest/gtest.h>

#include "engine/sdl/WindowFit.h"

namespace engine {
namespace {

TEST(WindowFit, TheFirstWindowIsTheLargestWholeMultipleThatFitsWithItsFrame) {
  struct Case {
    DesktopRect usable;
    int width, height;
  };
  for (const Case& c :
       {Case{{0, 0, 1920, 1080}, 1280, 720}, Case{{0, 27, 1920, 1053}, 1280, 720},  // a panel on top
        Case{{0, 0, 1280, 720}, 640, 360},   // 1280 x 720 leaves no room for a frame
        Case{{0, 0, 1366, 768}, 1280, 720},  // just room for the frame
        Case{{0, 32, 1366, 736}, 640, 360},  // not with a panel
        Case{{0, 0, 2560, 1440}, 1920, 1080}, Case{{0, 0, 3840, 2160}, 3200, 1800},
        Case{{0, 0, 1920, 1080 / 2}, 640, 360},  // a wide short strip: the height decides
        Case{{0, 0, 800, 300}, 640, 360}}) {     // nothing fits: the smallest multiple
    const DesktopRect size = WindowFit::firstSize(c.usable);
    EXPECT_EQ(size.w, c.width) << c.usable.w << " x " << c.usable.h;
    EXPECT_EQ(size.h, c.height) << c.usable.w << " x " << c.usable.h;
  }
}

TEST(WindowFit, ARememberedSizeStaysWithinTheScreenAndAboveTheSmallestWindow) {
  const DesktopRect usable{0, 0, 1920, 1080};
  EXPECT_EQ(WindowFit::keptSize(1600, 900, usable), (DesktopRect{0, 0, 1600, 900}));
  EXPECT_EQ(WindowFit::keptSize(1000, 777, usable), (DesktopRect{0, 0, 1000, 777}))
      << "any shape the player made";
  EXPECT_EQ(WindowFit::keptSize(4000, 3000, usable), (DesktopRect{0, 0, 1920, 1080}));
  EXPECT_EQ(WindowFit::keptSize(10, 10, usable),
            (DesktopRect{0, 0, WindowFit::kMinWidth, WindowFit::kMinHeight}));
}

TEST(WindowFit, AWindowIsFoundAgainOnlyWhereItsTopCanBeSeenAndGrabbed) {
  const std::vector<DesktopRect> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  EXPECT_TRUE(WindowFit::onAScreen({100, 50, 1600, 900}, screens));
  EXPECT_TRUE(WindowFit::onAScreen({2000, 100, 800, 600}, screens)) << "on the second screen";
  EXPECT_TRUE(WindowFit::onAScreen({-1400, 100, 1600, 900}, screens)) << "mostly off, its right end showing";
  EXPECT_FALSE(WindowFit::onAScreen({3300, 100, 800, 600}, screens)) << "where a screen was unplugged";
  EXPECT_FALSE(WindowFit::onAScreen({100, -200, 800, 600}, screens)) << "its top above every screen";
  EXPECT_FALSE(WindowFit::onAScreen({100, 1050, 800, 600}, screens)) << "below the bottom";
  EXPECT_FALSE(WindowFit::onAScreen({100, 50, 800, 600}, {}));
}

}  // namespace
}  // namespace engine
