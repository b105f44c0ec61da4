// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A slow pulse on a logo: its green and blue fade down and back up again and again,
// warming the picture towards its red. Works on a sprite or a UI picture on the same object.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec2.h"

namespace game {

class AnimationLogo : public engine::ComponentOf<AnimationLogo> {
 public:
  void start() override;
  void onDestroy() override;

 private:
  engine::Sequence tint();
  engine::Color color() const;
  void setGreenBlue(engine::Color base, float v);
};

}  // namespace game
