// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Read-only view of a stream: what components subscribe to. Cheap to copy; copies share
// the stream. Operators return new views and leave this one unchanged.
#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/rx/Subscription.h"
#include "engine/rx/detail/Observer.h"
#include "engine/rx/detail/SubscriptionState.h"

namespace engine::rx {

template <typename T>
class Observable {
 public:
  using value_type = T;
  /// How a source attaches an observer: it delivers through `observer` until `state` is
  /// disposed and registers its own teardown on `state`.
  using Source = std::function<void(detail::Observer<T> observer, const detail::StatePtr& state)>;

  /// A view that never delivers anything (a placeholder until a real one is assigned).
  Observable() = default;
  explicit Observable(Source source) : source_(std::make_shared<const Source>(std::move(source))) {}

  /// Calls `onNext` with every value the view delivers, on the thread that publishes it (or the
  /// main thread after `observeOnMainThread`). One subscriber is never called concurrently with
  /// itself, and sees values in the order they reached it. Keep the returned handle: dropping
  /// it ends the subscription at once.
  [[nodiscard]] Subscription subscribe(std::function<void(const T&)> onNext) const {
    auto state = std::make_shared<detail::SubscriptionState>();
    if (!source_ || !onNext) return Subscription(std::move(state));
    std::weak_ptr<detail::SubscriptionState> weak = state;
    (*source_)(detail::Observer<T>{std::move(onNext),
                                   [weak] {
                                     if (auto s = weak.lock()) s->dispose();
                                   }},
               state);
    return Subscription(std::move(state));
  }

  /// Only the values for which `predicate` is true. The predicate runs where delivery runs.
  Observable<T> filter(std::function<bool(const T&)> predicate) const {
    return Observable<T>([up = source_, predicate = std::move(predicate)](detail::Observer<T> down,
                                                                          const detail::StatePtr& state) {
      if (!up) return;
      auto next = [next = std::move(down.next), predicate](const T& v) {
        if (predicate(v)) next(v);
      };
      (*up)(detail::Observer<T>{std::move(next), std::move(down.complete)}, state);
    });
  }

  /// Each value transformed by `transform`. `map<U>(f)` names the result type; `map(f)` takes
  /// the type `f` returns.
  template <typename U = void, typename F>
  auto map(F transform) const {
    using R = std::conditional_t<std::is_void_v<U>, std::decay_t<std::invoke_result_t<F&, const T&>>, U>;
    return Observable<R>([up = source_, transform = std::move(transform)](detail::Observer<R> down,
                                                                          const detail::StatePtr& state) {
      if (!up) return;
      auto next = [next = std::move(down.next), transform](const T& v) mutable {
        next(static_cast<R>(transform(v)));
      };
      (*up)(detail::Observer<T>{std::move(next), std::move(down.complete)}, state);
    });
  }

  /// The first value only; after it the subscription releases its source and reports
  /// disposed (once the value has been delivered, on the main thread if asked for).
  Observable<T> first() const {
    return Observable<T>([up = source_](detail::Observer<T> down, const detail::StatePtr& state) {
      if (!up) return;
      // The source runs under its own state so that finishing here stops the source without
      // cancelling a value already on its way to the main thread further down.
      auto inner = std::make_shared<detail::SubscriptionState>();
      state->addTeardown([inner] { inner->dispose(); });
      auto target = std::make_shared<detail::Observer<T>>(std::move(down));
      auto done = std::make_shared<std::atomic<bool>>(false);
      std::weak_ptr<detail::SubscriptionState> weakInner = inner;
      auto next = [target, done, weakInner](const T& v) {
        if (done->exchange(true)) return;
        if (auto s = weakInner.lock()) s->dispose();
        target->next(v);
        if (target->complete) target->complete();
      };
      (*up)(detail::Observer<T>{std::move(next), {}}, inner);
    });
  }

  /// Each value is posted to the MainThreadQueue and delivered when the main thread drains
  /// it, in the order values were published. Values still queued when the subscription is
  /// disposed are dropped. Always posts, even when published on the main thread.
  Observable<T> observeOnMainThread() const {
    return Observable<T>([up = source_](detail::Observer<T> down, const detail::StatePtr& state) {
      if (!up) return;
      auto target = std::make_shared<detail::Observer<T>>(std::move(down));
      std::weak_ptr<detail::SubscriptionState> weak = state;
      auto next = [target, weak](const T& v) {
        MainThreadQueue::post([target, weak, v] {
          auto s = weak.lock();
          if (s && !s->isDisposed()) target->next(v);
        });
      };
      auto complete = [target, weak] {
        MainThreadQueue::post([target, weak] {
          auto s = weak.lock();
          if (s && !s->isDisposed() && target->complete) target->complete();
        });
      };
      (*up)(detail::Observer<T>{std::move(next), std::move(complete)}, state);
    });
  }

 private:
  std::shared_ptr<const Source> source_;
};

}  // namespace engine::rx
