// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/WaterSplash.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

// Copies the hero's isRunning flag to the splash's own animator on each update, skipping it if
// either animator or the splash's parameter is absent. The hero's animator is searched from the
// parent, so the splash's own is not picked by mistake.
void WaterSplash::start() {
  animator = gameObject().getComponent<engine::Animator>();
  engine::GameObject* parent = gameObject().parent();
  player = parent ? parent->getComponentInParent<engine::Animator>() : nullptr;
}

void WaterSplash::update() {
  if (!player || !animator || !animator->hasParameter("isRunning")) return;
  animator->setBool("isRunning", player->getBool("isRunning"));
}

}  // namespace game
