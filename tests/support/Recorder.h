// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a subscriber received, and waiting on other threads without relying on speed.
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace test_support {

/// Polls `done` until it holds or a generous deadline passes.
inline bool waitFor(const std::function<bool()>& done,
                    std::chrono::seconds limit = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// Values a subscriber received, safe to fill from any thread.
template <typename T>
class Recorder {
 public:
  std::function<void(const T&)> sink() {
    return [this](const T& value) {
      std::lock_guard lock(mutex_);
      values_.push_back(value);
    };
  }
  std::vector<T> values() const {
    std::lock_guard lock(mutex_);
    return values_;
  }
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return values_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<T> values_;
};

}  // namespace test_support
