// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list of listeners a UI piece calls (a button's onClick). Listeners belong to
// one live object: a copy (a template's clone) starts with none, because captured
// references would point into the original.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) {
    listeners_.clear();
    return *this;
  }

  /// Adds a listener; the id removes it again.
  int addListener(Listener listener) {
    listeners_.emplace_back(++nextId_, std::move(listener));
    return nextId_;
  }
  void removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  void removeAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  /// Calls every listener in the order added. A listener may add or remove listeners
  /// (or destroy the owner): the call works on a copy of the list.
  void invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& [id, listener] : copy)
      if (listener) listener(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 0;
};

}  // namespace engine
