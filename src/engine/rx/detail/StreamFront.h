// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every kind of stream offers the same way over its shared state: publishing, the
// read-only view and the subscribers attached to it. The kinds differ only in what they
// keep for a new subscriber (StreamCore's `keep`).
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/Observable.h"
#include "engine/rx/Subscription.h"
#include "engine/rx/detail/StreamCore.h"

namespace engine::rx::detail {

template <typename T>
class StreamFront {
 public:
  StreamFront(const StreamFront&) = delete;
  StreamFront& operator=(const StreamFront&) = delete;

  /// Delivers `value` to the current subscribers before returning, on the calling thread
  /// (a subscriber still busy with an earlier value receives it right after), after keeping
  /// it where the stream keeps values. Safe from any thread and from inside a delivery.
  void publish(const T& value) { core_->publish(value); }

  /// The read-only view components subscribe to; it keeps the stream's state alive. A new
  /// subscriber gets the kept values during `subscribe`, on the subscribing thread.
  Observable<T> asObservable() const {
    return Observable<T>([core = core_](Observer<T> observer, const StatePtr& state) {
      core->subscribe(std::move(observer), state);
    });
  }

  /// Shorthand for `asObservable().subscribe(onNext)`.
  [[nodiscard]] Subscription subscribe(std::function<void(const T&)> onNext) const {
    return asObservable().subscribe(std::move(onNext));
  }

  /// Subscribers currently attached (disposed ones are gone at once).
  std::size_t subscriberCount() const { return core_->subscriberCount(); }

 protected:
  explicit StreamFront(std::shared_ptr<StreamCore<T>> core) : core_(std::move(core)) {}
  ~StreamFront() = default;

  std::shared_ptr<StreamCore<T>> core_;
};

}  // namespace engine::rx::detail
