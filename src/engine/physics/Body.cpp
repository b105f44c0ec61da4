// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/physics/Body.h"

#include <box2d/box2d.h>

#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
constexpr float kDegPerRad = 180.0f / std::numbers::pi_v<float>;

b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      break;
  }
  return b2_staticBody;
}
}  // namespace

Body::~Body() {
  if (*world_) (*world_)->forgetBody(*this);
}

void Body::setBodyType(BodyType type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (b2Body* b = *body_) {
    b->SetType(toB2(type));
    b->SetAwake(true);
  }
}

Vec2 Body::velocity() const {
  if (b2Body* b = *body_) {
    b2Vec2 v = b->GetLinearVelocity();
    return {v.x, v.y};
  }
  return *pendingVelocity_;
}

void Body::setVelocity(Vec2 v) {
  if (b2Body* b = *body_) {
    b->SetLinearVelocity({v.x, v.y});
    return;
  }
  *pendingVelocity_ = v;
}

float Body::angularVelocity() const {
  if (b2Body* b = *body_) return b->GetAngularVelocity() * kDegPerRad;
  return *pendingAngularVelocity_;
}

void Body::setAngularVelocity(float degreesPerSecond) {
  if (b2Body* b = *body_) {
    b->SetAngularVelocity(degreesPerSecond / kDegPerRad);
    return;
  }
  *pendingAngularVelocity_ = degreesPerSecond;
}

void Body::setFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (b2Body* b = *body_) b->SetFixedRotation(freeze);
}

Vec2 Body::position() const { return transform().position(); }

void Body::setPosition(Vec2 p) {
  *hasMoveTarget_ = false;
  transform().setPosition(p);
}

void Body::movePosition(Vec2 p) {
  if (!*body_) {
    transform().setPosition(p);
    return;
  }
  *hasMoveTarget_ = true;
  *moveTarget_ = p;
}

void Body::onEnable() {
  if (auto* s = scene()) PhysicsWorld::of(*s).addBody(*this);
}

void Body::onDisable() {
  if (*world_) (*world_)->removeBody(*this);
}

}  // namespace engine
