// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work handed to the main thread from any thread. The frame loop drains the
// queue once per frame, after LateUpdate, so delivered work sees a settled scene.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  /// Queues `work` to run on the main thread during the next drain. Safe from any thread.
  static void post(std::function<void()> work);
  /// Runs everything queued so far, in the order it was posted. Main thread only.
  /// Work posted while draining waits for the next drain.
  static void drain();
  /// True on the thread that first called `markMainThread` (the thread running the loop).
  static bool isMainThread();
  static void markMainThread();
  /// Drops queued work (used when tests reset the engine).
  static void clear();
  static std::size_t pending();
};

}  // namespace engine
