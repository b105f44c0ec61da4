// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Physics queries on the active scene's world (SceneManager::activeScene()). Each
// one forwards to the PhysicsWorld member of the same name; see there.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/ContactFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayHit.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr std::uint32_t kAllLayers = PhysicsWorld::kAllLayers;

  static std::optional<RayHit> boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                       float distance, std::uint32_t layerMask = kAllLayers,
                                       const Collider* ignore = nullptr, bool hitTriggers = true);
  static std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float distance,
                                       std::uint32_t layerMask = kAllLayers, const Collider* ignore = nullptr,
                                       bool hitTriggers = true);
  /// Uses the world of the collider's own scene (the active one for a template).
  static int overlapCollider(const Collider& collider, const ContactFilter& filter,
                             std::span<Collider*> results);
  static std::vector<Collider*> overlapCollider(const Collider& collider, const ContactFilter& filter);
  static int overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter& filter,
                        std::span<Collider*> results);
  static Collider* overlapBox(Vec2 center, Vec2 size, float angleDegrees,
                              std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);
  static Collider* overlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);
  /// The active scene's world.
  static PhysicsWorld& world();
};

}  // namespace engine
