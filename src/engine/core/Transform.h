#pragma once
// Position, z rotation (degrees) and scale of an object, relative to its parent.
#include <cstdint>

#include "engine/core/Vec2.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  Vec2 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec2 p);
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees);
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s);

  /// World position in world units.
  Vec2 position() const;
  /// Moves the object so its world position is `p`. For a body this is a teleport
  /// applied before the next physics step.
  void setPosition(Vec2 p);
  /// World z rotation in degrees.
  float rotation() const;
  void setRotation(float degrees);
  /// World scale (product of the scales up the parent chain).
  Vec2 worldScale() const;
  void translate(Vec2 delta) { setPosition(position() + delta); }

  /// Maps a point from this transform's local space to world space and back.
  Vec2 transformPoint(Vec2 local) const;
  Vec2 inverseTransformPoint(Vec2 world) const;

  /// Counts every change to this transform or any parent's, so observers (the
  /// physics adapter) can tell a teleport from their own writes.
  std::uint64_t version() const;
  /// Counts the changes to this transform alone (version() adds its parents').
  std::uint64_t localVersion() const { return version_; }
  GameObject& gameObject() const { return *owner_; }

 private:
  friend class GameObject;
  GameObject* owner_;
  Vec2 localPosition_{};
  float localRotation_ = 0.0f;
  Vec2 localScale_{1.0f, 1.0f};
  std::uint64_t version_ = 0;
};

}  // namespace engine
