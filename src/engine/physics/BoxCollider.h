// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A box collider: one box of `size` centred at `offset` in the object's local
// space; both scale with the object (see worldSize()).
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec2 size, Vec2 offset = {}) : size_(size), offset_(offset) {}

  /// Local size in world units before the object's scale (default 1 x 1).
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  /// Centre of the box relative to the object's position, before scale.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  /// Size times the object's world scale (absolute values).
  Vec2 worldSize() const;

  void collectBoxes(std::vector<LocalBox>& out) const override;

 private:
  Vec2 size_{1.0f, 1.0f};
  Vec2 offset_{};
};

}  // namespace engine
