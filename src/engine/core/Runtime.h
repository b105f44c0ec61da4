// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A member that belongs to one live object and is never copied into a clone.
// Templates are deep-copied with their configured values; subscriptions,
// timers and references into a scene must not travel with them.
#include <utility>

namespace engine {

template <class T>
class Runtime {
 public:
  Runtime() = default;
  Runtime(const Runtime&) : value_() {}
  Runtime& operator=(const Runtime&) {
    value_ = T();
    return *this;
  }
  Runtime(Runtime&&) noexcept = default;
  Runtime& operator=(Runtime&&) noexcept = default;

  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }
  T& get() { return value_; }

 private:
  T value_{};
};

}  // namespace engine
