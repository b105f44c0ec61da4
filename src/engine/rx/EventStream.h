#pragma once
// A channel of events: a subscriber receives only what is published after it joined.
#include <memory>

#include "engine/rx/Observable.h"
#include "engine/rx/detail/StreamCore.h"

namespace engine::rx {

template <typename T>
class EventStream {
 public:
  EventStream() : core_(std::make_shared<detail::StreamCore<T>>(0)) {}
  EventStream(const EventStream&) = delete;
  EventStream& operator=(const EventStream&) = delete;

  /// Delivers `value` to the current subscribers before returning, on the calling thread
  /// (a subscriber still busy with an earlier value receives it right after). Safe from any
  /// thread and from inside a delivery.
  void publish(const T& value) { core_->publish(value); }

  /// The read-only view components subscribe to; it keeps the stream's state alive.
  Observable<T> asObservable() const {
    return Observable<T>([core = core_](detail::Observer<T> observer, const detail::StatePtr& state) {
      core->subscribe(std::move(observer), state);
    });
  }

  /// Shorthand for `asObservable().subscribe(onNext)`.
  [[nodiscard]] Subscription subscribe(std::function<void(const T&)> onNext) const {
    return asObservable().subscribe(std::move(onNext));
  }

  /// Subscribers currently attached (disposed ones are gone at once).
  std::size_t subscriberCount() const { return core_->subscriberCount(); }

 private:
  std::shared_ptr<detail::StreamCore<T>> core_;
};

}  // namespace engine::rx
