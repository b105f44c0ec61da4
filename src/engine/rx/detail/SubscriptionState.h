// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared life of one subscription: the handle the subscriber keeps, the sink the stream
// delivers through and any timer or inner subscription all point at one of these, so a
// dispose from any side is seen by every other side.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::rx::detail {

class SubscriptionState {
 public:
  SubscriptionState() = default;
  SubscriptionState(const SubscriptionState&) = delete;
  SubscriptionState& operator=(const SubscriptionState&) = delete;

  /// True once `dispose` has started. Delivery checks this before every value.
  bool isDisposed() const noexcept { return disposed_.load(std::memory_order_acquire); }

  /// Marks the subscription disposed and runs its teardown work once, on the calling thread,
  /// with no lock held. Later calls do nothing. Safe from any thread and from inside a delivery.
  void dispose();

  /// Registers teardown work (unlink from a stream, stop a timer). If the subscription is
  /// already disposed the work runs at once on the calling thread.
  void addTeardown(std::function<void()> work);

 private:
  std::atomic<bool> disposed_{false};
  std::mutex mutex_;
  std::vector<std::function<void()>> teardown_;
};

using StatePtr = std::shared_ptr<SubscriptionState>;

}  // namespace engine::rx::detail
