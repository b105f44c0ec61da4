// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed logical resolution everything is laid out in. The window shows it
// letterboxed (see Letterbox.h); screen-space canvases, pointer positions and
// Camera screen conversions use these units, origin bottom-left, y up.
namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  /// Logical width and height in screen units.
  static int width();
  static int height();
  /// Changes the logical resolution (start-up; tests). Values below 1 are ignored.
  static void setLogicalSize(int width, int height);
  /// Width / height.
  static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
};

}  // namespace engine
