// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Converts between local and world space by walking up the parent chain on each call, with no
// cached world values. Setters store local values and then call changed(), which sends the news
// down through all descendants so that their watchers hear of an ancestor's move. World setters
// first convert into the parent's space and then use the local setters.
Vec2 rotate(Vec2 v, float degrees) {
  if (degrees == 0.0f) return v;
  float r = degrees * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void Transform::setLocalPosition(Vec2 p) {
  localPosition_ = p;
  changed();
}
void Transform::setLocalRotation(float degrees) {
  localRotation_ = degrees;
  changed();
}
void Transform::setLocalScale(Vec2 s) {
  localScale_ = s;
  changed();
}

void Transform::changed() {
  // Counts only this transform's own edits; hierarchyVersion_ also rises when an ancestor changes.
  ++version_;
  changedAbove();
}

void Transform::changedAbove() {
  ++hierarchyVersion_;
  notifyWatchers();
  for (auto& child : owner_->children()) child->transform().changedAbove();
}

void Transform::notifyWatchers() {
  for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->transformChanged();
}

void Transform::addWatcher(TransformWatcher& watcher) {
  // The link lives in the watcher itself, so a watcher can be in only one list at a time.
  watcher.nextWatcher_ = watchers_;
  watchers_ = &watcher;
}

void Transform::removeWatcher(TransformWatcher& watcher) {
  // Walking the links rather than the nodes lets the head be unlinked like any other; an unlisted
  // watcher changes nothing.
  for (TransformWatcher** w = &watchers_; *w; w = &(*w)->nextWatcher_) {
    if (*w == &watcher) {
      *w = watcher.nextWatcher_;
      watcher.nextWatcher_ = nullptr;
      return;
    }
  }
}

Vec2 Transform::transformPoint(Vec2 local) const {
  // Scale, then rotate, then move: with scale (2,1), rotation 90 and position (5,0), point (1,0)
  // becomes (2,0), (0,2), then (5,2).
  Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
  p = rotate(p, localRotation_) + localPosition_;
  if (auto* parent = owner_->parent()) return parent->transform().transformPoint(p);
  return p;
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
  Vec2 p = world;
  if (auto* parent = owner_->parent()) p = parent->transform().inverseTransformPoint(world);
  p = rotate(p - localPosition_, -localRotation_);
  // Undoes the steps in reverse order. An axis with zero scale has no inverse, so it gives 0
  // instead of dividing by zero.
  return {localScale_.x != 0 ? p.x / localScale_.x : 0.0f, localScale_.y != 0 ? p.y / localScale_.y : 0.0f};
}

Vec2 Transform::position() const {
  if (auto* parent = owner_->parent()) return parent->transform().transformPoint(localPosition_);
  return localPosition_;
}

void Transform::setPosition(Vec2 p) {
  if (auto* parent = owner_->parent())
    setLocalPosition(parent->transform().inverseTransformPoint(p));
  else
    setLocalPosition(p);
}

float Transform::rotation() const {
  float r = localRotation_;
  if (auto* parent = owner_->parent()) r += parent->transform().rotation();
  return r;
}

void Transform::setRotation(float degrees) {
  float parentRotation = owner_->parent() ? owner_->parent()->transform().rotation() : 0.0f;
  setLocalRotation(degrees - parentRotation);
}

Vec2 Transform::worldScale() const {
  Vec2 s = localScale_;
  if (auto* parent = owner_->parent()) {
    Vec2 ps = parent->transform().worldScale();
    s = {s.x * ps.x, s.y * ps.y};
  }
  return s;
}

}  // namespace engine
