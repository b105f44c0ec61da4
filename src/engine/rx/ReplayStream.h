// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stream that remembers: it keeps the last `keep` published values (none at first) and
// hands them, oldest first, to every new subscriber before anything published later.
#include <memory>
#include <optional>
#include <vector>

#include "engine/rx/detail/StreamFront.h"

namespace engine::rx {

template <typename T>
class ReplayStream : public detail::StreamFront<T> {
 public:
  explicit ReplayStream(std::size_t keep = 1)
      : detail::StreamFront<T>(std::make_shared<detail::StreamCore<T>>(keep)) {}

  /// The kept values, oldest first.
  std::vector<T> kept() const {
    auto values = this->core_->kept();
    return {values.begin(), values.end()};
  }

  /// The last published value, if any was published (and `keep` is not 0).
  std::optional<T> latest() const {
    auto values = this->core_->kept();
    if (values.empty()) return std::nullopt;
    return values.back();
  }
};

}  // namespace engine::rx
