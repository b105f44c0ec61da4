// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting the fixed logical screen into windows of any shape.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Letterbox.h"

namespace {
using namespace engine;

TEST(Letterbox, TheLargestScaleThatFitsWithBarsOnTheSpareSides) {
  struct Case {
    int w, h;
    bool integer;
    float scale;
    PixelRect viewport;
  };
  const std::vector<Case> cases = {
      {1280, 720, false, 1.0f, {0, 0, 1280, 720}},
      {2560, 1440, false, 2.0f, {0, 0, 2560, 1440}},
      {1280, 1024, false, 1.0f, {0, 152, 1280, 720}},  // bars above and below
      {1920, 720, false, 1.0f, {320, 0, 1280, 720}},   // bars left and right
      {640, 360, false, 0.5f, {0, 0, 640, 360}},       // smaller than logical
      {1920, 1080, false, 1.5f, {0, 0, 1920, 1080}},
      {1920, 1080, true, 1.0f, {320, 180, 1280, 720}},  // whole-number scale only
      {2600, 1500, true, 2.0f, {20, 30, 2560, 1440}},
      {640, 360, true, 0.5f, {0, 0, 640, 360}},  // below 1:1 it still fits
  };
  for (const Case& c : cases) {
    Letterbox box = Letterbox::fit(c.w, c.h, 1280, 720, c.integer);
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(box.viewport, c.viewport) << c.w << "x" << c.h;
  }
}

TEST(Letterbox, WindowPointsMapToLogicalUnitsWithYUp) {
  Letterbox box = Letterbox::fit(1920, 720, 1280, 720);        // 320-pixel bars left and right
  EXPECT_EQ(box.windowToLogical(320, 720), (Vec2{0, 0}));      // bottom-left of the picture
  EXPECT_EQ(box.windowToLogical(1600, 0), (Vec2{1280, 720}));  // top-right
  EXPECT_LT(box.windowToLogical(100, 360).x, 0.0f);            // in a bar: outside
  Vec2 p{300, 200};
  Vec2 w = box.logicalToWindow(p);
  EXPECT_EQ(box.windowToLogical(w.x, w.y), p);
  EXPECT_EQ(box.logicalRectToWindow(0, 0, 1280, 720), box.viewport);
}

}  // namespace
