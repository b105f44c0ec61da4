#pragma once
// The shared heart of the event, value and replaying streams: the subscriber list and the
// values kept for late subscribers. The list is copy-on-write, so a publish takes its
// snapshot with one pointer copy and then delivers with no lock held.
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
      snapshot = sinks_;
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
      auto list = sinks_ ? std::make_shared<SinkList>(*sinks_) : std::make_shared<SinkList>();
      list->push_back(sink);
      sinks_ = std::move(list);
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
    return sinks_ ? sinks_->size() : 0;
  }

 private:
  void remove(const Sink<T>* sink) {
    std::lock_guard lock(mutex_);
    if (!sinks_) return;
    auto list = std::make_shared<SinkList>();
    list->reserve(sinks_->size());
    for (const auto& s : *sinks_)
      if (s.get() != sink) list->push_back(s);
    sinks_ = std::move(list);
  }

  const std::size_t keep_;
  mutable std::mutex mutex_;
  std::deque<T> kept_;
  std::shared_ptr<const SinkList> sinks_;
};

}  // namespace engine::rx::detail
