// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The subscriptions of one owner (usually a component), disposed together when the owner
// goes. Safe to add to from any thread.
#include <mutex>
#include <vector>

#include "engine/rx/Subscription.h"

namespace engine::rx {

class SubscriptionBag {
 public:
  SubscriptionBag() = default;
  SubscriptionBag(const SubscriptionBag&) = delete;
  SubscriptionBag& operator=(const SubscriptionBag&) = delete;
  ~SubscriptionBag() { disposeAll(); }

  /// Takes ownership of `subscription`; it lives until `disposeAll` or the bag's destruction.
  void add(Subscription subscription);
  SubscriptionBag& operator+=(Subscription subscription) {
    add(std::move(subscription));
    return *this;
  }

  /// Disposes everything held so far. The bag stays usable for later `add` calls.
  void disposeAll();

  /// Number of held subscriptions that are still live.
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Subscription> items_;
  std::size_t pruneAt_ = 16;
};

}  // namespace engine::rx
