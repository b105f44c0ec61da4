#pragma once
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace game {

// A list filled on one thread and read on another, one access at a time, so a reader
// never sees half an append. Readers get copies.
template <typename T>
class SharedList {
 public:
  SharedList() = default;
  SharedList(const SharedList&) = delete;
  SharedList& operator=(const SharedList&) = delete;

  void append(T item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
  }
  void clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
  }
  /// A copy of the entries so far, oldest first.
  std::vector<T> snapshot() const {
    std::lock_guard lock(mutex_);
    return items_;
  }
  /// The entries so far, leaving the list empty, in one step.
  std::vector<T> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(items_, {});
  }
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return items_.size();
  }
  bool contains(const T& item) const {
    std::lock_guard lock(mutex_);
    for (const T& each : items_)
      if (each == item) return true;
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<T> items_;
};

}  // namespace game
