// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Frame and game clocks. Every frame of the game is kFrameTime long, in a window
// as without one: the window runs as many of these frames as the wall clock owes
// (see FrameLoopPacing.h) and draws after them. Game time is scaled by
// timeScale and advances in frames; fixed steps advance it by exactly
// fixedDeltaTime.
#include <cstdint>

namespace engine {

class Time {
 public:
  /// One frame of play, whatever the display does.
  static constexpr float kFrameTime = 1.0f / 60.0f;
  static constexpr float kFixedDeltaTime = 0.02f;
  /// Seconds of game time of the current frame; inside FixedUpdate, the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  /// Game time in seconds since the program started (scaled).
  static double time();
  /// Unscaled seconds of the frames run since start-up: unaffected by pauses and the
  /// time scale. It follows the frames, not the wall clock, so a recorded game waits
  /// exactly as long when it is played back, and time a stalled window dropped is not
  /// counted.
  static double realTimeSinceStart();
  static std::int64_t frameCount();
  static float timeScale();
  static void setTimeScale(float scale);
  static bool inFixedStep();
  /// Whether frames keep to the wall clock even where nothing else paces them (a run
  /// without a window, while another device plays along: its clocks are real). Any thread.
  static bool keepsRealTime();
  static void setKeepsRealTime(bool keep);

  // Driven by the frame loop only.
  static void beginFrame(float unscaledDt);
  static void beginFixedStep();
  static void endFixedStep();
  static void reset();
};

}  // namespace engine
