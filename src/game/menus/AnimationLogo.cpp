// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/AnimationLogo.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"

namespace game {

// Runs an endless colour pulse from start until the object is destroyed. Each round samples the
// current colour, then rewrites only green and blue, so red and alpha stay as sampled. A sprite is
// read before a UI picture, and white stands in when there is neither.
engine::Color AnimationLogo::color() const {
  if (auto* s = gameObject().getComponent<engine::SpriteRenderer>()) return s->color;
  if (auto* i = gameObject().getComponent<engine::UiImage>()) return i->color;
  return engine::Color::white();
}

void AnimationLogo::setGreenBlue(engine::Color base, float v) {
  base.g = v;
  base.b = v;
  if (auto* s = gameObject().getComponent<engine::SpriteRenderer>()) s->color = base;
  if (auto* i = gameObject().getComponent<engine::UiImage>()) i->color = base;
}

engine::Sequence AnimationLogo::tint() {
  for (;;) {
    const engine::Color base = color();
    // Falls from 1.0 to 0.62 in 20 steps of 0.05 s, about one second.
    for (int k = 0; k < 20; ++k) {
      setGreenBlue(base, 1.0f - 0.02f * static_cast<float>(k));
      co_await engine::waitSeconds(0.05f);
    }
    // The last steps go past 1: drawn as full intensity.
    for (int k = 0; k < 20; ++k) {
      // Climbs faster, from 0.691 to 1.071 in about 0.4 s.
      setGreenBlue(base, 0.691f + 0.02f * static_cast<float>(k));
      co_await engine::waitSeconds(0.02f);
    }
  }
}

void AnimationLogo::start() { startSequence(tint()); }

void AnimationLogo::onDestroy() { stopAllSequences(); }

}  // namespace game
