// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "engine/core/Vec2.h"

namespace game {

// One breakable block (or the portal, or the end-of-map marker) announced by the host.
struct BlockInfo {
  engine::Vec2 position;  // world position of the cell's lower-left corner
  std::int32_t type = 0;  // a ReceivedBlock value

  bool operator==(const BlockInfo&) const = default;
};

}  // namespace game
