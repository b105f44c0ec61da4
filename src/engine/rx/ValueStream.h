// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A value that changes over time: it always has a latest value, starting with the initial
// one, and a new subscriber receives the latest value at once, then every later one
// (publishing an equal value again is delivered again).
#include <concepts>
#include <memory>

#include "engine/rx/detail/StreamFront.h"

namespace engine::rx {

template <typename T>
class ValueStream : public detail::StreamFront<T> {
 public:
  explicit ValueStream(const T& initial)
      : detail::StreamFront<T>(std::make_shared<detail::StreamCore<T>>(1, initial)) {}
  ValueStream() requires std::default_initializable<T> : ValueStream(T{}) {}

  /// The latest published value (a copy).
  T value() const { return this->core_->kept().back(); }
};

}  // namespace engine::rx
