// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One subscriber as a stream sees it. Deliveries to one subscriber are serialised: a value
// that arrives while the subscriber is still handling an earlier one (re-entrantly or from
// another thread) waits in `pending_` and is handed over, in arrival order, by whichever
// call is already delivering. No lock is held while the subscriber runs.
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/rx/detail/Observer.h"
#include "engine/rx/detail/SubscriptionState.h"

namespace engine::rx::detail {

template <typename T>
class Sink {
 public:
  Sink(Observer<T> observer, StatePtr state) : observer_(std::move(observer)), state_(std::move(state)) {}

  /// Values the subscriber must see before anything published later (kept values of value and
  /// replaying streams). Called before the sink is visible to publishers.
  void seed(const std::deque<T>& values) { pending_ = values; }

  void deliver(const T& value) {
    {
      std::unique_lock lock(mutex_);
      if (delivering_ || !pending_.empty()) {
        pending_.push_back(value);
        if (delivering_) return;
        delivering_ = true;
        lock.unlock();
        drainLoop();
        return;
      }
      delivering_ = true;
    }
    call(value);
    drainLoop();
  }

  /// Delivers whatever is pending unless another call is already doing so.
  void drain() {
    {
      std::lock_guard lock(mutex_);
      if (delivering_ || pending_.empty()) return;
      delivering_ = true;
    }
    drainLoop();
  }

  const StatePtr& state() const { return state_; }

  /// Where the stream keeps this sink in its list; the stream's own, under its lock.
  std::size_t slot = 0;

 private:
  void call(const T& value) {
    if (state_->isDisposed()) return;
    try {
      observer_.next(value);
    } catch (...) {
      std::lock_guard lock(mutex_);
      delivering_ = false;
      throw;
    }
  }

  void drainLoop() {
    for (;;) {
      std::optional<T> item;
      {
        std::lock_guard lock(mutex_);
        if (pending_.empty() || state_->isDisposed()) {
          pending_.clear();
          delivering_ = false;
          return;
        }
        item.emplace(std::move(pending_.front()));
        pending_.pop_front();
      }
      call(*item);
    }
  }

  Observer<T> observer_;
  StatePtr state_;
  std::mutex mutex_;
  bool delivering_ = false;
  std::deque<T> pending_;
};

}  // namespace engine::rx::detail
