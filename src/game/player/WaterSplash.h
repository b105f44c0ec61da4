// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splash under a hero wading through water (levels of stage 3): it runs while the
// hero runs. Component of the hero's child "water splash"; the hero shows that child
// only in scenes whose name contains "Stage 3".
#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

class WaterSplash : public engine::ComponentOf<WaterSplash> {
 public:
  /// The hero's animation, found from this object's parent upwards.
  engine::Animator* player = nullptr;
  engine::Animator* animator = nullptr;

  void start() override;
  void update() override;
};

}  // namespace game
