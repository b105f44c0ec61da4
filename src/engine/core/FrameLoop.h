// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One frame of the game, in this order:
//   fixed steps (fixedUpdate, then each scene service: physics step and its
//   trigger/collision calls), update, sequences, lateUpdate, main-thread
//   queue, render, end of frame (destroys, then a requested scene load).
#include <functional>

namespace engine {

class Scene;

class FrameLoop {
 public:
  /// Most fixed steps one frame may run; a longer frame drops the rest so a
  /// stall never snowballs.
  static constexpr int kMaxFixedStepsPerFrame = 10;

  /// Runs one frame of `unscaledDt` seconds on the active scene.
  static void runFrame(float unscaledDt);
  /// Called during the render phase with the active scene (nothing is drawn without one).
  static void setRenderer(std::function<void(Scene&)> render);
  /// Tells every component of the active scene that the window gained or lost focus.
  static void setFocus(bool focused);
  /// Fixed steps run so far (tests and benchmarks).
  static long fixedStepCount();
  /// Hooks that observe the phases (tests check the order with them).
  static void setPhaseObserver(std::function<void(const char* phase)> observer);
  static void reset();

 private:
  static void runPhases(Scene& scene);
};

}  // namespace engine
