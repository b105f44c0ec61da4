#pragma once
// Helpers shared by the tests of the game's state holders and the wire decoders.
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/rx/Subscription.h"
#include "game/persistence/PlayerSaves.h"
#include "game/persistence/Save.h"
#include "game/streams/StreamsForTests.h"

namespace game::test {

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

/// Polls `done` until it holds or a generous deadline passes; never relies on speed.
inline bool waitFor(const std::function<bool()>& done,
                    std::chrono::seconds limit = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// Every holder back to its process-start values, and no main-thread work left over.
inline void resetGameState() {
  resetAllStreamsForTests();
  Save::resetForTests();
  PlayerSaves::resetForTests();
  engine::MainThreadQueue::clear();
}

}  // namespace game::test
