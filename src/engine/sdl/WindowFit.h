// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the window opens and how big, worked out from the desktop without touching it (so
// it is tested without a display). Rectangles are in the desktop's coordinates (points on
// a scaled screen), x and y the top-left corner of the window's inside.
#include <optional>
#include <vector>

namespace engine {

struct DesktopRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const DesktopRect&) const = default;
};

/// A window's place as the desktop remembers it between runs: the inside's top-left
/// corner and size while not full screen, and whether it was full screen.
struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
  /// False when only the size is known (the position is the desktop's choice).
  bool hasPosition = false;
  bool fullscreen = false;
  bool operator==(const WindowPlace&) const = default;
};

struct WindowFit {
  /// The game's own picture: every size is a whole multiple of it, so pixels stay square.
  static constexpr int kBaseWidth = 640;
  static constexpr int kBaseHeight = 360;
  /// Room the window manager's frame takes (title bar and edges) beyond the window's inside.
  static constexpr int kFrameWidth = 8;
  static constexpr int kFrameHeight = 40;
  /// The smallest window the game allows.
  static constexpr int kMinWidth = 320;
  static constexpr int kMinHeight = 180;
  /// How much of a window must lie on a screen to be found there again.
  static constexpr int kVisibleWidth = 120;
  static constexpr int kVisibleHeight = 60;

  /// The first window's size: the largest whole multiple of 640 x 360 that fits in
  /// `usable` (the screen less its panels) together with a window frame; 640 x 360 when
  /// not even that fits.
  static DesktopRect firstSize(const DesktopRect& usable);
  /// A remembered size brought within the limits: at least the smallest window, at most
  /// the usable area of the screen it opens on.
  static DesktopRect keptSize(int width, int height, const DesktopRect& usable);
  /// Whether a window at `at` can still be seen and grabbed on one of `screens` (a screen
  /// may have gone since).
  static bool onAScreen(const DesktopRect& at, const std::vector<DesktopRect>& screens);
};

}  // namespace engine
