// SPDX-License-Identifier: GPL-3.0-or-later
// The window's place between runs as stored: read back as written, and a record that
// cannot be a window read as none (or as its size alone).
#include <gtest/gtest.h>

#include "engine/app/WindowRecord.h"

namespace engine::app {
namespace {

TEST(WindowRecord, APlaceReadsBackAsItWasWritten) {
  const WindowPlace place{100, -20, 1600, 900, true, true};
  EXPECT_EQ(WindowRecord::toText(place), R"({"x":100,"y":-20,"width":1600,"height":900,"fullscreen":true})");
  EXPECT_EQ(WindowRecord::fromText(WindowRecord::toText(place)), place);
  const WindowPlace sizeOnly{0, 0, 640, 360, false, false};
  EXPECT_EQ(WindowRecord::fromText(WindowRecord::toText(sizeOnly)), sizeOnly);
}

TEST(WindowRecord, ARecordThatIsNoWindowIsNone) {
  for (const char* text : {"", "[1,2]", "{broken", R"({"width":1600})", R"({"width":0,"height":900})",
                           R"({"width":1600,"height":-900})", R"({"width":1e9,"height":900})",
                           R"({"width":"1600","height":900})", R"({"width":1600.5,"height":900})"})
    EXPECT_FALSE(WindowRecord::fromText(text)) << text;
  // A position that cannot be one leaves the desktop to place the window.
  const auto place = WindowRecord::fromText(R"({"x":"left","y":10,"width":800,"height":600,"fullscreen":3})");
  ASSERT_TRUE(place);
  EXPECT_FALSE(place->hasPosition);
  EXPECT_FALSE(place->fullscreen);
  EXPECT_EQ(place->width, 800);
}

}  // namespace
}  // namespace engine::app
