// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Base of every 2-D collider. A collider is a set of boxes in its object's local
// space; it moves with the Body on its object or the nearest one above it,
// and without one it sits on its own static body that follows its transform.
//
// A collider takes part in the physics of its scene while it is enabled and its
// object is active and not being destroyed. Trigger calls (onTriggerEnter /
// Stay / Exit) and collision calls (onCollisionEnter) go to every
// component of the collider's object and, when the attached body sits on another
// object (a parent), to that object's components too; disabled components are
// told as well, so they can re-enable themselves. Objects that are inactive or
// being destroyed are not told.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vec2.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ContactFilter.h"

namespace engine {

class PhysicsWorld;
class Body;
namespace detail {
struct ColliderRecord;
}

/// Whether a collider is a trigger: read and assigned as a bool. A change reaches the
/// physics world at once, so it refilters just this collider.
class TriggerFlag {
 public:
  explicit TriggerFlag(Collider& owner, bool on = false) : owner_(owner), on_(on) {}
  TriggerFlag(const TriggerFlag&) = delete;
  TriggerFlag& operator=(const TriggerFlag& other) { return *this = other.on_; }
  TriggerFlag& operator=(bool on);
  operator bool() const { return on_; }  // NOLINT: reads as the flag it is

 private:
  Collider& owner_;
  bool on_;
};

class Collider : public Component {
 public:
  /// One box of a collider's shape, in its object's local space before scale.
  struct LocalBox {
    /// Stable name of the box inside its collider (a cell, or 0 for a single box):
    /// boxes that keep their key keep their contacts when others change.
    std::int64_t key = 0;
    Vec2 center;
    /// Half the width and height; values below 0.001 are raised to it.
    Vec2 halfSize;
    bool operator==(const LocalBox&) const = default;
  };

  Collider() = default;
  Collider(const Collider& other) : Component(other), isTrigger(*this, other.isTrigger) {}
  Collider& operator=(const Collider&) = delete;
  ~Collider() override;

  /// A trigger never blocks anything; it reports enter / stay / exit with every
  /// collider it overlaps whose layer meets its own. May be changed at any time; the
  /// change takes effect on the next step or query.
  TriggerFlag isTrigger{*this};

  /// The collision layer: the object's layer (0..31; anything else counts as 0).
  int layer() const;
  /// The rigid body this collider moves with (its own object's or the nearest one
  /// above it that is enabled), or nullptr when it sits on a static body of its own.
  Body* attachedBody() const;
  /// World-space box around the shape at the object's current transform.
  Bounds bounds() const;
  /// True while the collider takes part in physics (enabled, object active and not
  /// being destroyed, in a scene).
  bool isLive() const;

  /// Colliders of this scene overlapping this one, as Physics::overlapCollider.
  int overlap(const ContactFilter& filter, std::span<Collider*> results) const;

  /// The boxes of the shape; `out` is appended to.
  virtual void collectBoxes(std::vector<LocalBox>& out) const = 0;
  /// Changes whenever collectBoxes would give a different answer.
  std::uint64_t shapeRevision() const { return *revision_; }

  /// Join and leave the scene's physics; a derived collider that overrides them must call these.
  void onEnable() override;
  void onDisable() override;

 protected:
  /// Derived colliders call this after any change to their boxes.
  void shapeChanged() {
    ++*revision_;
    changed();
  }

 private:
  friend class PhysicsWorld;
  friend class TriggerFlag;
  /// Tells the world this collider needs bringing up to date.
  void changed();
  Runtime<detail::ColliderRecord*> record_;
  Runtime<PhysicsWorld*> world_;
  Runtime<std::uint64_t> revision_;
};

}  // namespace engine
