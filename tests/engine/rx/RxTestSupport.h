#pragma once
// Small helpers shared by the stream tests.
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"

namespace engine::rx::test {

/// Polls `done` until it holds or a generous deadline passes; never relies on speed.
inline bool waitFor(const std::function<bool()>& done,
                    std::chrono::seconds limit = std::chrono::seconds(20)) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// Values received by a subscriber, safe to fill from any thread.
template <typename T>
class Recorder {
 public:
  std::function<void(const T&)> sink() {
    return [this](const T& v) {
      std::lock_guard lock(mutex_);
      values_.push_back(v);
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

}  // namespace engine::rx::test
