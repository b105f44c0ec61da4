// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 2-D physics of one scene, over Box2D: bodies, colliders, the step, contact
// calls and queries. Created on first use; get it with PhysicsWorld::of(scene).
//
// One step (fixedStep, 0.02 s, called by the frame loop after every fixedUpdate):
//   1. transforms changed since the last step become teleports of their bodies and
//      colliders; colliders that stopped taking part (disabled, being destroyed,
//      removed) leave, and their partners get trigger exit;
//   2. Box2D steps (no gravity, no sleeping, 8 velocity / 3 position iterations);
//   3. bodies write their positions back to their transforms;
//   4. our own trigger pass finds every overlapping pair that reports as a trigger
//      (a trigger is involved, or the matrix says TriggerOnly), in any pair of body
//      kinds but static with static, and compares with the last step: enter once,
//      stay on every step, exit once;
//   5. trigger calls, then collision-enter calls for solid pairs that began to touch.
// Colliders closer than about 0.02 units count as touching (Box2D's polygon skin),
// so two unit boxes in neighbouring cells touch across their edge, corners too.
//
// Game code never runs while Box2D is busy, so changes made from contact calls
// (creating, destroying, enabling, moving) apply at once; the calls they cause
// (exits of a disabled collider) are delivered after the calls already due.
// A collider disabled or removed outside a step gets its exits at once.
//
// Forbidden, and asserted where enforced (engine/core/Assert.h):
//   - adding or removing bodies and colliders while Box2D itself steps (only our contact
//     filter and listener run then);
//   - stepping the world from inside its own step (a contact call calling fixedStep);
//   - loading a scene now (SceneManager::loadSceneNow) from a contact call: the scene is
//     locked during the step; SceneManager::loadScene is the way.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/SceneService.h"
#include "engine/core/Vec2.h"
#include "engine/physics/ContactFilter.h"
#include "engine/physics/RayHit.h"

namespace engine {

class Collider;
class Body;
class Scene;

class PhysicsWorld : public SceneService {
 public:
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world of `scene`, created on first use; it lives as long as the scene.
  static PhysicsWorld& of(Scene& scene);
  Scene& scene() const;

  /// One physics step of `dt` seconds with its contact calls (called by the frame loop).
  void fixedStep(float dt) override;
  void objectRemoved(GameObject& object) override;

  /// Brings bodies and colliders up to date with the transforms and shapes now. Every
  /// query does this first, so queries always see current positions; it touches only what
  /// changed since (transforms, layers, trigger flags and shapes report their changes).
  void syncTransforms();

  // Queries. Layer masks have bit i for layer i; the collision matrix plays no part.
  // Colliders that are not taking part in physics are never found.

  /// Sweeps a box of `size` centred at `origin`, turned by `angleDegrees`, along
  /// `direction` (any length; zero tests the start only) for `distance` units and gives
  /// the nearest collider it touches. A collider that already overlaps the box at the
  /// start is a hit at distance 0. `ignore` is never hit; triggers only when `hitTriggers`.
  std::optional<RayHit> boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                                std::uint32_t layerMask = kAllLayers, const Collider* ignore = nullptr,
                                bool hitTriggers = true);
  /// The nearest collider along a ray; a collider containing `origin` is a hit at 0.
  std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float distance,
                                std::uint32_t layerMask = kAllLayers, const Collider* ignore = nullptr,
                                bool hitTriggers = true);
  /// Colliders overlapping `collider` (other than itself and colliders on the same body)
  /// that pass `filter`, lowest creation order first; writes at most results.size() of
  /// them and returns how many it wrote. 0 when `collider` is not taking part.
  int overlapCollider(const Collider& collider, const ContactFilter& filter, std::span<Collider*> results);
  /// Every collider overlapping `collider` that passes `filter`.
  std::vector<Collider*> overlapCollider(const Collider& collider, const ContactFilter& filter);
  /// Colliders overlapping a box, as overlapCollider.
  int overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter& filter,
                 std::span<Collider*> results);
  /// The first collider (lowest creation order) overlapping a box, or nullptr.
  Collider* overlapBox(Vec2 center, Vec2 size, float angleDegrees, std::uint32_t layerMask = kAllLayers,
                       bool hitTriggers = true);
  /// The first collider (lowest creation order) containing `point`, or nullptr.
  Collider* overlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);

  /// Where casts and overlap tests find their candidates: the world's grid of unit cells
  /// (the default: a query costs the same on a level of any size) or Box2D's own tree.
  /// Both give the same answers; tests compare them.
  enum class QueryIndex { Grid, Tree };
  void useQueryIndex(QueryIndex index);

  /// Colliders and bodies taking part, and trigger pairs overlapping now.
  std::size_t colliderCount() const;
  std::size_t bodyCount() const;
  std::size_t triggerPairCount() const;

  // Called by Collider and Body only.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  /// The collider's trigger flag or shape changed: it is brought up to date before the next
  /// query or step.
  void colliderChanged(Collider& collider);
  void addBody(Body& body);
  void removeBody(Body& body);
  /// Drops a collider or body being freed, telling nobody.
  void forgetCollider(Collider& collider);
  void forgetBody(Body& body);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
