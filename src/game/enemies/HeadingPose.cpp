// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/HeadingPose.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/streams/Directions.h"

namespace game {

// Sets exactly one of the three pose flags. Down, standing still and unknown values all show the
// front.
void showHeadingPose(engine::Animator* animator, engine::SpriteRenderer* sprite, int direction,
                     SideMirror mirror) {
  if (!animator) return;
  const auto d = static_cast<Directions>(direction);
  const bool side = d == Directions::RIGHT || d == Directions::LEFT;
  animator->setBool("isSide", side);
  animator->setBool("isBack", !side && d == Directions::UP);
  animator->setBool("isFront", !side && d != Directions::UP);
  // By default up and down leave flipX as the last sideways step set it; EveryHeading resets it to
  // unflipped.
  if (sprite && (side || mirror == SideMirror::EveryHeading)) sprite->flipX = d == Directions::LEFT;
}

}  // namespace game
