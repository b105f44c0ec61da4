// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

namespace game {

// A list filled on one thread and read on another, one access at a time, so a reader
// never sees half an append. Readers get copies.
//
// The lists the other device fills hold at most `capacity` entries: a peer that announces
// more than a level can hold would otherwise grow them, and the work of reading them, without
// end. What does not fit is dropped.
template <typename T>
class SharedList {
 public:
  explicit SharedList(std::size_t capacity = std::numeric_limits<std::size_t>::max()) : capacity_(capacity) {}
  SharedList(const SharedList&) = delete;
  SharedList& operator=(const SharedList&) = delete;

  enum class Append {
    Added,
    FirstDropped,  // the list is full: this entry, the first left out since it filled, is dropped
    Dropped,       // the list is full and has dropped entries before
  };

  /// Appends `item` unless the list is full.
  Append append(T item) {
    std::lock_guard lock(mutex_);
    if (items_.size() >= capacity_)
      return std::exchange(dropping_, true) ? Append::Dropped : Append::FirstDropped;
    items_.push_back(std::move(item));
    return Append::Added;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
    dropping_ = false;
  }
  /// A copy of the entries so far, oldest first.
  std::vector<T> snapshot() const {
    std::lock_guard lock(mutex_);
    return items_;
  }
  /// The entries so far, leaving the list empty, in one step.
  std::vector<T> take() {
    std::lock_guard lock(mutex_);
    dropping_ = false;
    return std::exchange(items_, {});
  }
  std::size_t capacity() const { return capacity_; }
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
  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::vector<T> items_;
  bool dropping_ = false;
};

}  // namespace game
