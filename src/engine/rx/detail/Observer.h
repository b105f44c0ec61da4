// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a source calls: the next value, and (only for operators that finish early, such as
// `first`) a one-off completion. Streams never complete on their own.
#include <functional>

namespace engine::rx::detail {

template <typename T>
struct Observer {
  std::function<void(const T&)> next;
  std::function<void()> complete;  // may be empty
};

}  // namespace engine::rx::detail
