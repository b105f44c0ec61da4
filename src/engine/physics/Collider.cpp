// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/physics/Collider.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Ties a collider to its scene's physics world. onEnable looks the world up and registers; later
// changes, overlap tests and leaving go through the stored world pointer and do nothing while it
// is null. Layer, attached body and bounds are worked out afresh from the object on each call.
TriggerFlag& TriggerFlag::operator=(bool on) {
  if (on != on_) {
    on_ = on;
    owner_.changed();
  }
  return *this;
}

void Collider::changed() {
  if (*world_) (*world_)->colliderChanged(*this);
}

Collider::~Collider() {
  if (*world_) (*world_)->forgetCollider(*this);
}

int Collider::layer() const {
  int l = gameObject().layer;
  return (l >= 0 && l < 32) ? l : 0;
}

Body* Collider::attachedBody() const {
  // Starts at the collider's own object and climbs, so the nearest simulated body wins; one that
  // is not simulated is passed over.
  for (GameObject* o = &gameObject(); o; o = o->parent())
    for (auto* rb : o->getComponents<Body>())
      if (rb->isSimulated()) return rb;
  return nullptr;
}

bool Collider::isLive() const { return scene() && isActiveAndEnabled() && !gameObject().isDestroyed(); }

Bounds Collider::bounds() const {
  std::vector<LocalBox> boxes;
  collectBoxes(boxes);
  const Transform& t = transform();
  if (boxes.empty()) return {t.position(), t.position()};
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Starts inside out, so the first corner sets both ends; all four corners are needed because
  // rotation can make any of them the extreme.
  Bounds b{{kInf, kInf}, {-kInf, -kInf}};
  for (const auto& box : boxes) {
    for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
      Vec2 w = t.transformPoint(
          {box.center.x + corner.x * box.halfSize.x, box.center.y + corner.y * box.halfSize.y});
      b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y)};
      b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y)};
    }
  }
  return b;
}

int Collider::overlap(const ContactFilter& filter, std::span<Collider*> results) const {
  if (!*world_) return 0;
  return (*world_)->overlapCollider(*this, filter, results);
}

void Collider::onEnable() {
  if (auto* s = scene()) PhysicsWorld::of(*s).addCollider(*this);
}

void Collider::onDisable() {
  if (*world_) (*world_)->removeCollider(*this);
}

}  // namespace engine
