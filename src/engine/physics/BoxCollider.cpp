// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

// Keeps one local box and reports a change of it through shapeChanged(), but only when the new
// value differs.
void BoxCollider::setSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  shapeChanged();
}

void BoxCollider::setOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  shapeChanged();
}

Vec2 BoxCollider::worldSize() const {
  Vec2 s = transform().worldScale();
  return {std::abs(size_.x * s.x), std::abs(size_.y * s.y)};
}

void BoxCollider::collectBoxes(std::vector<LocalBox>& out) const {
  // A size of (-2, 1) gives half sizes (1, 0.5); the object's scale is not applied here.
  out.push_back({0, offset_, {std::abs(size_.x) * 0.5f, std::abs(size_.y) * 0.5f}});
}

}  // namespace engine
