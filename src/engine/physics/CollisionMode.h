// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How two layers meet, one entry of the collision matrix.
#include <cstdint>

namespace engine {

enum class CollisionMode : std::uint8_t {
  /// Solid colliders block each other (collision enter); triggers report as usual.
  Collide,
  /// Never solid: the pair passes through each other and every overlap between them,
  /// solid colliders included, is reported as a trigger contact (enter / stay / exit).
  TriggerOnly,
  /// The pair never meets: no solid contact and no trigger calls.
  Ignore,
};

}  // namespace engine
