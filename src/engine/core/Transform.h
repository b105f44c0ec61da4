// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Position, z rotation (degrees) and scale of an object, relative to its parent.
#include <cstdint>

#include "engine/core/Vec2.h"

namespace engine {

class GameObject;

/// Hears at once when the transform it watches, or a parent's, changes, and when its
/// object's layer does: the physics adapter keeps its list of what to bring up to date
/// this way instead of looking at every collider. A watcher leaves before it is freed.
class TransformWatcher {
 public:
  virtual void transformChanged() = 0;

 protected:
  TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) = delete;
  TransformWatcher& operator=(const TransformWatcher&) = delete;
  virtual ~TransformWatcher() = default;

 private:
  friend class Transform;
  TransformWatcher* nextWatcher_ = nullptr;
};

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
  /// physics adapter) can tell a teleport from their own writes. A change is counted on
  /// the transform and every one below it, so reading it walks no parents.
  std::uint64_t version() const { return hierarchyVersion_; }
  /// Counts the changes to this transform alone (version() adds its parents').
  std::uint64_t localVersion() const { return version_; }
  GameObject& gameObject() const { return *owner_; }

  /// `watcher` hears of every change from now on, until it is removed.
  void addWatcher(TransformWatcher& watcher);
  void removeWatcher(TransformWatcher& watcher);
  /// Tells this transform's own watchers (its object's layer changed).
  void notifyWatchers();

 private:
  friend class GameObject;
  /// Counts a change to this transform and to every one below it.
  void changed();
  void changedAbove();
  GameObject* owner_;
  Vec2 localPosition_{};
  float localRotation_ = 0.0f;
  Vec2 localScale_{1.0f, 1.0f};
  std::uint64_t version_ = 0;
  std::uint64_t hierarchyVersion_ = 0;
  TransformWatcher* watchers_ = nullptr;
};

}  // namespace engine
