// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/rx/IntervalTimer.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine::rx {
namespace {

// What the timer thread and its owner share. The thread holds its own reference, so a
// detached thread can finish safely after the owner is gone.
struct TimerControl {
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
};

// Owns the thread. Lives in the subscription's teardown, never in the thread itself, so
// the thread's end never depends on the thread.
class Ticker {
 public:
  Ticker(std::chrono::milliseconds period, detail::Observer<long> observer, const detail::StatePtr& state)
      : control_(std::make_shared<TimerControl>()) {
    thread_ = std::thread(run, control_, period, std::move(observer),
                          std::weak_ptr<detail::SubscriptionState>(state));
  }
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;
  ~Ticker() { stop(); }

  void stop() {
    {
      std::lock_guard lock(control_->mutex);
      control_->stop = true;
    }
    control_->wake.notify_all();
    if (!thread_.joinable()) return;
    // Disposed from inside its own tick: joining would wait for ourselves.
    if (thread_.get_id() == std::this_thread::get_id()) {
      thread_.detach();
    } else {
      thread_.join();
    }
  }

 private:
  static void run(std::shared_ptr<TimerControl> control, std::chrono::milliseconds period,
                  detail::Observer<long> observer, std::weak_ptr<detail::SubscriptionState> weak) {
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now() + period;
    long tick = 0;
    for (;;) {
      {
        std::unique_lock lock(control->mutex);
        if (control->wake.wait_until(lock, next, [&] { return control->stop; })) return;
      }
      {
        auto state = weak.lock();
        if (!state || state->isDisposed()) return;
      }
      observer.next(tick++);
      // A slow tick does not cause a burst of catch-up ticks; the rhythm restarts from now.
      next += period;
      auto now = Clock::now();
      if (next <= now) next = now + period;
    }
  }

  std::shared_ptr<TimerControl> control_;
  std::thread thread_;
};

}  // namespace

Observable<long> IntervalTimer::interval(std::chrono::milliseconds period) {
  if (period < std::chrono::milliseconds(1)) period = std::chrono::milliseconds(1);
  return Observable<long>([period](detail::Observer<long> observer, const detail::StatePtr& state) {
    if (state->isDisposed()) return;
    auto ticker = std::make_shared<Ticker>(period, std::move(observer), state);
    state->addTeardown([ticker] { ticker->stop(); });
  });
}

}  // namespace engine::rx
