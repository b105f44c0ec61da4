#pragma once
// A stream that remembers: it keeps the last `keep` published values (none at first) and
// hands them, oldest first, to every new subscriber before anything published later.
#include <memory>
#include <optional>
#include <vector>

#include "engine/rx/Observable.h"
#include "engine/rx/detail/StreamCore.h"

namespace engine::rx {

template <typename T>
class ReplayStream {
 public:
  explicit ReplayStream(std::size_t keep = 1) : core_(std::make_shared<detail::StreamCore<T>>(keep)) {}
  ReplayStream(const ReplayStream&) = delete;
  ReplayStream& operator=(const ReplayStream&) = delete;

  /// Keeps `value` (dropping the oldest beyond `keep`) and delivers it to the current
  /// subscribers. Safe from any thread and from inside a delivery.
  void publish(const T& value) { core_->publish(value); }

  /// The kept values, oldest first.
  std::vector<T> kept() const {
    auto values = core_->kept();
    return {values.begin(), values.end()};
  }

  /// The last published value, if any was published (and `keep` is not 0).
  std::optional<T> latest() const {
    auto values = core_->kept();
    if (values.empty()) return std::nullopt;
    return values.back();
  }

  /// The read-only view components subscribe to; each new subscriber gets the kept values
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
