// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text sign standing in a level that fades away once a blast reaches it: `animationTime`
// seconds from opaque to nothing, then the sign is removed. Level content puts it on an
// object with a trigger collider and a label among its children.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Collider;
class Label;
}  // namespace engine

namespace game {

class DestroyComponentOnCollision : public engine::ComponentOf<DestroyComponentOnCollision> {
 public:
  /// The text among the sign's children (found at start).
  engine::Label* text_renderer = nullptr;
  bool isDestroying = false;
  float animationTime = 1.0f;
  float countTime = 0.0f;
  float opacity = 1.0f;

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
