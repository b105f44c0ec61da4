// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a ray or box cast found.
#include "engine/core/Vec2.h"

namespace engine {

class Collider;

struct RayHit {
  /// The collider hit; it stays valid until the end of the frame at least (hold a
  /// ComponentRef to keep it longer).
  Collider* collider = nullptr;
  /// World point of the contact. For a collider that already overlaps the cast at its
  /// start, the cast's origin.
  Vec2 point;
  /// Surface normal at the hit, pointing back towards the caster (unit length). For a
  /// collider that already overlaps at the start, the reverse of the cast direction.
  Vec2 normal;
  /// Distance travelled along the direction until contact, in world units; 0 for a
  /// collider that already overlaps at the start.
  float distance = 0.0f;
  /// distance / the cast's length (0 when the cast has no length).
  float fraction = 0.0f;
};

}  // namespace engine
