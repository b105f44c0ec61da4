// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared heart of the event, value and replaying streams: the subscriber list and the
// values kept for late subscribers. A publish delivers from a snapshot of the list, taken
// with one pointer copy, with no lock held. Subscribing and leaving cost constant time:
// they only mark the snapshot stale, and the next publish makes a new one (which costs no
// more than the delivery itself). A stream that thousands of objects join one after another
// would otherwise copy its whole list for each of them.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/rx/detail/Observer.h"
#include "engine/rx/detail/Sink.h"
#include "engine/rx/detail/SubscriptionState.h"

namespace engine::rx::detail {

template <typename T>
class StreamCore : public std::enable_shared_from_this<StreamCore<T>> {
 public:
  using SinkList = std::vector<std::shared_ptr<Sink<T>>>;

  /// `keep` is how many of the latest values a new subscriber receives at once (0 for events).
  explicit StreamCore(std::size_t keep) : keep_(keep) {}
  StreamCore(std::size_t keep, const T& initial) : keep_(keep) { kept_.push_back(initial); }

  void publish(const T& value) {
    std::shared_ptr<const SinkList> snapshot;
    {
      std::lock_guard lock(mutex_);
      if (keep_ > 0) {
        if (kept_.size() == keep_ && keep_ == 1) {
          kept_.front() = value;
        } else {
          kept_.push_back(value);
          if (kept_.size() > keep_) kept_.pop_front();
        }
      }
      if (!snapshot_ && live_ > 0) snapshot_ = linkedSinks();
      snapshot = snapshot_;
    }
    if (!snapshot) return;
    for (const auto& sink : *snapshot) sink->deliver(value);
  }

  void subscribe(Observer<T> observer, const StatePtr& state) {
    if (state->isDisposed()) return;
    auto sink = std::make_shared<Sink<T>>(std::move(observer), state);
    {
      std::lock_guard lock(mutex_);
      // Seeded under the same lock publishers take, so a value published right after this
      // queues behind the kept ones instead of overtaking them.
      sink->seed(kept_);
      sink->slot = sinks_.size();
      sinks_.push_back(sink);
      ++live_;
      snapshot_.reset();
    }
    std::weak_ptr<StreamCore> weak = this->weak_from_this();
    state->addTeardown([weak, raw = sink.get()] {
      if (auto core = weak.lock()) core->remove(raw);
    });
    sink->drain();
  }

  std::deque<T> kept() const {
    std::lock_guard lock(mutex_);
    return kept_;
  }

  std::size_t subscriberCount() const {
    std::lock_guard lock(mutex_);
    return live_;
  }

 private:
  // Runs once per sink (its subscription's teardown), while the sink is still in `sinks_`.
  // The stream lets go of it at once, and with it of whatever its subscriber holds.
  void remove(Sink<T>* sink) {
    std::lock_guard lock(mutex_);
    sinks_[sink->slot].reset();
    --live_;
    snapshot_.reset();
    // The empty slots are swept out in one go once they outnumber the rest, so the list
    // stays at most about twice the subscribers and each leaving costs constant time on
    // average.
    if (sinks_.size() > 2 * live_ + 8) {
      std::erase_if(sinks_, [](const std::shared_ptr<Sink<T>>& s) { return !s; });
      for (std::size_t i = 0; i < sinks_.size(); ++i) sinks_[i]->slot = i;
    }
  }

  std::shared_ptr<const SinkList> linkedSinks() const {
    auto list = std::make_shared<SinkList>();
    list->reserve(live_);
    for (const auto& s : sinks_)
      if (s) list->push_back(s);
    return list;
  }

  const std::size_t keep_;
  mutable std::mutex mutex_;
  std::deque<T> kept_;
  /// Every sink in subscription order, each at its `slot`; those that left are empty slots
  /// not yet swept out.
  SinkList sinks_;
  std::size_t live_ = 0;
  /// What a publish delivers to; null when stale.
  std::shared_ptr<const SinkList> snapshot_;
};

}  // namespace engine::rx::detail
