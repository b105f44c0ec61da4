// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/rx/SubscriptionBag.h"

#include <algorithm>

namespace engine::rx {

void SubscriptionBag::add(Subscription subscription) {
  if (subscription.isDisposed()) return;
  std::lock_guard lock(mutex_);
  // Owners that take many one-shot subscriptions (first()) would otherwise grow the bag
  // forever; finished ones are dropped whenever the bag has doubled.
  if (items_.size() >= pruneAt_) {
    std::erase_if(items_, [](const Subscription& s) { return s.isDisposed(); });
    pruneAt_ = std::max<std::size_t>(16, items_.size() * 2);
  }
  items_.push_back(std::move(subscription));
}

void SubscriptionBag::disposeAll() {
  std::vector<Subscription> taken;
  {
    std::lock_guard lock(mutex_);
    taken.swap(items_);
    pruneAt_ = 16;
  }
  // Disposed outside the lock so teardown never runs while the bag is locked.
  for (auto& s : taken) s.dispose();
}

std::size_t SubscriptionBag::size() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(items_.begin(), items_.end(), [](const Subscription& s) { return !s.isDisposed(); }));
}

}  // namespace engine::rx
