// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A channel of events: a subscriber receives only what is published after it joined.
#include <memory>

#include "engine/rx/detail/StreamFront.h"

namespace engine::rx {

template <typename T>
class EventStream : public detail::StreamFront<T> {
 public:
  EventStream() : detail::StreamFront<T>(std::make_shared<detail::StreamCore<T>>(0)) {}
};

}  // namespace engine::rx
