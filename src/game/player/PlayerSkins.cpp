// SPDX-License-Identifier: GPL-3.0-or-later
// The hero's skin: every clip of its animator replaced by the skin's own picture of it.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "game/player/Player.h"

namespace game {

void Player::changeSkin(DetonautSkins newSkin) {
  detonautSkin = newSkin;
  SwapAnimations();
}

void Player::SwapAnimations() {
  if (!animator || !animator->controller()) return;
  std::string folder(skinName(detonautSkin));
  if (detonautSkin == DetonautSkins::DEFAULT) folder += std::to_string(playerNumber);
  animator->clearOverrides();
  for (const auto& clip : animator->controller()->clips()) {
    if (!clip) continue;
    // A skin without a picture for some clip keeps the default one.
    if (auto replacement = engine::AnimationClip::load("Players/" + folder + "/" + clip->name))
      animator->overrideClip(clip->name, replacement);
  }
}

}  // namespace game
