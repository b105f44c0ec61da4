// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rigid body: moves its object by velocity and collides with solid colliders.
// No gravity; bodies never sleep.
//
// The physics step writes the body's position (and rotation, unless frozen)
// back to the object's transform. Setting the transform's position or rotation
// yourself is a teleport, applied before the next step (and before any query).
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vec2.h"

class b2Body;

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
}

enum class BodyType {
  /// Moved by its velocity and pushed by solid contacts.
  Dynamic,
  /// Moved by its velocity only; pushes dynamic bodies, is never pushed.
  Kinematic,
  /// Does not move by itself; a teleport moves it.
  Static,
};

class Body : public ComponentOf<Body> {
 public:
  Body() = default;
  explicit Body(BodyType type) : bodyType_(type) {}
  Body(const Body&) = default;
  ~Body() override;

  BodyType bodyType() const { return bodyType_; }
  /// Changes the kind of body at once; solid contacts are made afresh on the next step.
  void setBodyType(BodyType type);

  /// Linear velocity in world units per second.
  Vec2 velocity() const;
  /// Takes effect from the next step. A static body keeps zero velocity.
  void setVelocity(Vec2 v);
  /// Angular velocity in degrees per second.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  /// True (the default here: grid movers never spin) keeps the rotation fixed.
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);

  /// World position of the body: the object's position as of the last step or teleport.
  Vec2 position() const;
  /// Teleports the object (same as setting its transform's position).
  void setPosition(Vec2 p);
  /// Moves the body to `p` during the next step, as if it travelled there at the
  /// velocity that takes it there in one step: it collides on the way (a dynamic
  /// body is stopped by walls) and its own velocity is kept for the steps after.
  void movePosition(Vec2 p);

  /// True while the body takes part in its scene's physics (enabled, object active).
  bool isSimulated() const { return *body_ != nullptr; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  BodyType bodyType_ = BodyType::Dynamic;
  bool freezeRotation_ = true;
  Runtime<b2Body*> body_;
  Runtime<detail::BodyRecord*> record_;
  Runtime<PhysicsWorld*> world_;
  // Velocity asked for before the body exists (a template, or before onEnable).
  Runtime<Vec2> pendingVelocity_;
  Runtime<float> pendingAngularVelocity_;
  Runtime<bool> hasMoveTarget_;
  Runtime<Vec2> moveTarget_;
};

}  // namespace engine
