// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {
// Static front for the physics queries, which keeps no state and passes its arguments on
// unchanged. Casts, box and point tests look up the active scene on each call, so they follow a
// scene switch. Overlaps of a collider go to the world of that collider's scene instead, with the
// active scene as the fallback when it has none.
PhysicsWorld& worldOf(const Collider& c) {
  Scene* s = c.scene();
  return PhysicsWorld::of(s ? *s : SceneManager::activeScene());
}
}  // namespace

// The reference is to the world of the scene active now; after a scene switch, call this again to
// reach the new one's.
PhysicsWorld& Physics::world() { return PhysicsWorld::of(SceneManager::activeScene()); }

std::optional<RayHit> Physics::boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                       float distance, std::uint32_t layerMask, const Collider* ignore,
                                       bool hitTriggers) {
  return world().boxCast(origin, size, angleDegrees, direction, distance, layerMask, ignore, hitTriggers);
}

std::optional<RayHit> Physics::raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                                       const Collider* ignore, bool hitTriggers) {
  return world().raycast(origin, direction, distance, layerMask, ignore, hitTriggers);
}

// The count is capped by the size of `results`, so a full span may mean that more colliders
// overlap.
int Physics::overlapCollider(const Collider& collider, const ContactFilter& filter,
                             std::span<Collider*> results) {
  return worldOf(collider).overlapCollider(collider, filter, results);
}

std::vector<Collider*> Physics::overlapCollider(const Collider& collider, const ContactFilter& filter) {
  return worldOf(collider).overlapCollider(collider, filter);
}

int Physics::overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter& filter,
                        std::span<Collider*> results) {
  return world().overlapBox(center, size, angleDegrees, filter, results);
}

Collider* Physics::overlapBox(Vec2 center, Vec2 size, float angleDegrees, std::uint32_t layerMask,
                              bool hitTriggers) {
  return world().overlapBox(center, size, angleDegrees, layerMask, hitTriggers);
}

Collider* Physics::overlapPoint(Vec2 point, std::uint32_t layerMask, bool hitTriggers) {
  return world().overlapPoint(point, layerMask, hitTriggers);
}

}  // namespace engine
