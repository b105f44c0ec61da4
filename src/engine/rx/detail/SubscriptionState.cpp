// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/rx/detail/SubscriptionState.h"

namespace engine::rx::detail {

void SubscriptionState::dispose() {
  std::vector<std::function<void()>> work;
  {
    // The flag flips under the lock so that addTeardown cannot slip work in after the
    // list was taken and have it never run.
    std::lock_guard lock(mutex_);
    if (disposed_.exchange(true, std::memory_order_acq_rel)) return;
    work.swap(teardown_);
  }
  for (auto& w : work) w();
}

void SubscriptionState::addTeardown(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    if (!disposed_.load(std::memory_order_acquire)) {
      teardown_.push_back(std::move(work));
      return;
    }
  }
  work();
}

}  // namespace engine::rx::detail
