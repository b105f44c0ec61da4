#pragma once
// A value that changes over time: it always has a latest value, starting with the initial
// one, and a new subscriber receives the latest value at once, then every later one.
#include <concepts>
#include <memory>

#include "engine/rx/Observable.h"
#include "engine/rx/detail/StreamCore.h"

namespace engine::rx {

template <typename T>
class ValueStream {
 public:
  explicit ValueStream(const T& initial) : core_(std::make_shared<detail::StreamCore<T>>(1, initial)) {}
  ValueStream() requires std::default_initializable<T> : ValueStream(T{}) {}
  ValueStream(const ValueStream&) = delete;
  ValueStream& operator=(const ValueStream&) = delete;

  /// Makes `value` the latest value and delivers it to the current subscribers (publishing
  /// an equal value again is delivered again). Safe from any thread and from inside a delivery.
  void publish(const T& value) { core_->publish(value); }

  /// The latest published value (a copy).
  T value() const { return core_->kept().back(); }

  /// The read-only view components subscribe to; each new subscriber gets the latest value
  /// during `subscribe`, on the subscribing thread.
  Observable<T> asObservable() const {
    return Observable<T>([core = core_](detail::Observer<T> observer, const detail::StatePtr& state) {
      core->subscribe(std::move(observer), state);
    });
  }

  /// Shorthand for `asObservable().subscribe(onNext)`.
  [[nodiscard]] Subscription subscribe(std::function<void(const T&)> onNext) const {
    return asObservable().subscribe(std::move(onNext));
  }

  std::size_t subscriberCount() const { return core_->subscriberCount(); }

 private:
  std::shared_ptr<detail::StreamCore<T>> core_;
};

}  // namespace engine::rx
