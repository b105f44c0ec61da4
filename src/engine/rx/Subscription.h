// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Owning handle of one subscription. Dropping the handle ends the subscription, so a
// component that keeps its handles (or a SubscriptionBag) can never leave a callback behind.
#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/detail/SubscriptionState.h"

namespace engine::rx {

class Subscription {
 public:
  /// An empty handle: already disposed, owns nothing.
  Subscription() = default;
  /// Wraps shared subscription state (used by the streams and operators).
  explicit Subscription(detail::StatePtr state) : state_(std::move(state)) {}
  /// A handle whose dispose runs `onDispose` once (for sources written outside rx/).
  explicit Subscription(std::function<void()> onDispose)
      : state_(std::make_shared<detail::SubscriptionState>()) {
    state_->addTeardown(std::move(onDispose));
  }

  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept : state_(std::move(other.state_)) {}
  /// Disposes what this handle held before taking over `other`.
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      dispose();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~Subscription() { dispose(); }

  /// Ends the subscription: no delivery starts after this returns, not even of values already
  /// queued for the main thread. Safe from any thread, repeatedly, and from inside any delivery
  /// (its own included). It does not wait for a delivery already running on another thread;
  /// a subscriber that captures objects dying with it should take main-thread delivery and be
  /// disposed on the main thread, as components are.
  void dispose() noexcept {
    if (auto state = std::exchange(state_, nullptr)) state->dispose();
  }

  /// True once disposed, for an empty or moved-from handle, and once a `first()` subscription
  /// has delivered its value.
  bool isDisposed() const noexcept { return !state_ || state_->isDisposed(); }

 private:
  detail::StatePtr state_;
};

}  // namespace engine::rx
