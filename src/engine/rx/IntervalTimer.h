// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Periodic ticks on a thread of their own, one thread per subscription.
#include <chrono>

#include "engine/rx/Observable.h"

namespace engine::rx {

class IntervalTimer {
 public:
  /// A view that, for each subscription, starts a timer thread delivering 0, 1, 2, ... one
  /// `period` apart (the first after one period; periods under 1 ms count as 1 ms). Ticks
  /// run on that thread; use `observeOnMainThread()` to touch scene objects. Disposing wakes
  /// the thread and waits for it to finish (for a tick in progress, too); disposing from
  /// inside a tick lets the thread end on its own after the tick.
  static Observable<long> interval(std::chrono::milliseconds period);
};

}  // namespace engine::rx
