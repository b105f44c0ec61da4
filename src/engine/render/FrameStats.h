// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Frames per second and frame time for the F3 overlay, averaged over half a
// second of real time so the numbers can be read.
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  /// Adds one frame that took `seconds` of real time.
  void addFrame(float seconds);
  float framesPerSecond() const { return fps_; }
  /// Average frame time in milliseconds.
  float frameMilliseconds() const { return ms_; }
  /// Longest frame of the last window, milliseconds.
  float worstMilliseconds() const { return worst_; }
  /// The overlay's text lines ("60.0 fps", "16.7 ms (worst 18.2 ms)").
  std::vector<std::string> lines() const;

 private:
  float windowTime_ = 0.0f;
  int windowFrames_ = 0;
  float windowWorst_ = 0.0f;
  float fps_ = 0.0f, ms_ = 0.0f, worst_ = 0.0f;
};

}  // namespace engine
