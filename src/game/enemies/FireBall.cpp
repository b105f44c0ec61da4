/*
 * Drives a projectile with two states, flying and burst: update moves it only while it is unburst,
 * and the first accepted trigger contact latches the burst, plays its animation and stops the
 * body.
 */
#include "game/enemies/FireBall.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

bool FireBall::isDestroyed() const {
  if (*burst_) return true;
  return animator && animator->hasParameter("isDestroy") && animator->getBool("isDestroy");
}

void FireBall::start() {
  animator = gameObject().getComponent<engine::Animator>();
  rgb = gameObject().getComponent<engine::Rigidbody2D>();
  subscribeToGameState();
}

void FireBall::update() {
  if (isGameplay && !isDestroyed()) Run();
}

void FireBall::onTriggerEnter2D(engine::Collider& other) {
  // Later contacts return here, so the burst runs once even when several colliders overlap.
  if (isDestroyed() || other.gameObject().tag == "Player") return;
  *burst_ = true;
  if (animator) animator->setBool("isDestroy", true);
  direction = kNoMovment;
  if (rgb) rgb->setVelocity({0.0f, 0.0f});
}

void FireBall::onDestroy() { disposeSubscriptions(); }

}  // namespace game
