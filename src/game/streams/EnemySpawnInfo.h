// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"

namespace game {

// An enemy the host created: where, its network id and the name of its template object.
// `name` comes from the peer: it is only ever looked up among registered templates,
// never turned into a file path.
struct EnemySpawnInfo {
  engine::Vec2 position;
  std::int32_t id = 0;
  std::string name;

  bool operator==(const EnemySpawnInfo&) const = default;
};

}  // namespace game
