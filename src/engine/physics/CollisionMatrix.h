// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The symmetric 32 x 32 table saying how each pair of layers meets. It is a
// project setting: one table for the whole process, set up by the game at
// start-up (and by tests). Every pair starts as Collide. Queries (casts and
// overlap tests) never look at it; they take their own layer mask.
//
// Worlds notice a change on their next step and refilter their contacts, so a
// change made at any time between steps takes effect on the next step.
// Main thread only, like the rest of the physics.
#include <cstdint>

#include "engine/physics/CollisionMode.h"

namespace engine {

class CollisionMatrix {
 public:
  /// Sets how layers `a` and `b` (0..31) meet, both ways round. Layers out of range are
  /// ignored with a warning.
  static void setCollision(int a, int b, CollisionMode mode);
  /// How layers `a` and `b` meet; Ignore for a layer out of range.
  static CollisionMode collision(int a, int b);
  /// Shorthand: Ignore when `ignore`, otherwise Collide.
  static void ignoreLayerCollision(int a, int b, bool ignore = true);
  /// Layers whose colliders block solid colliders of `layer` (mode Collide), as a bit mask.
  /// This is the mask a contact filter takes to test "what this layer collides with".
  static std::uint32_t collisionMask(int layer);
  /// Layers that meet `layer` at all (mode Collide or TriggerOnly), as a bit mask.
  static std::uint32_t contactMask(int layer);
  /// Layers that meet `layer` only as triggers (mode TriggerOnly), as a bit mask.
  static std::uint32_t triggerOnlyMask(int layer);
  /// Every pair back to Collide (tests and start-up).
  static void reset();
  /// Counts changes, so worlds can tell when to refilter.
  static std::uint64_t version();
};

}  // namespace engine
