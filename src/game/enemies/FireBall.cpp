// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/FireBall.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace game {

// The own flag is checked first, so a ball without an animator still counts as burst.
bool FireBall::isDestroyed() const {
  if (*burst_) return true;
  return animator && animator->hasParameter("isDestroy") && animator->getBool("isDestroy");
}

void FireBall::start() {
  animator = gameObject().getComponent<engine::Animator>();
  rgb = gameObject().getComponent<engine::Body>();
  subscribeToGameState();
}

void FireBall::update() {
  if (isGameplay && !isDestroyed()) Run();
}

void FireBall::onTriggerEnter(engine::Collider& other) {
  // A burst ball ignores further contacts, and heroes do not stop it.
  if (isDestroyed() || other.gameObject().tag == "Player") return;
  *burst_ = true;
  if (animator) animator->setBool("isDestroy", true);
  // Heading and velocity are both cleared, so the burst plays where the ball hit.
  direction = kNoMovement;
  if (rgb) rgb->setVelocity({0.0f, 0.0f});
}

// Ends the subscription made in start().
void FireBall::onDestroy() { disposeSubscriptions(); }

}  // namespace game
