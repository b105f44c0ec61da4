#include "game/enemies/Spidfire.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/BossFire.h"
#include "game/enemies/BossForceField.h"

namespace game {

void Spidfire::bossStart() {
  FillTabOfProbability();
  forceField = findForceField(gameObject());
  if (bodyType == BodyType::Other) life = 2;
  tempDirection = direction;
}

bool Spidfire::isForceFieldActive() const { return game::isForceFieldActive(forceField); }

BossColor Spidfire::color() const {
  return static_cast<BossColor>(animator ? animator->getInteger("color") : 0);
}

void Spidfire::everyFrame() {
  FireForceAnimation();
  BaseBoss::everyFrame();
}

void Spidfire::ChanngeDirection() {
  placeAtCellCentre();
  if (isSpawningFire) {
    if (isHost()) {
      sendDate(transform().position(), kFireCrossCode);
      tempDirection = direction;
    }
    SpawnFireArea();
  }
  WayFinder& f = finder();
  const bool open = f.IsEmptySpace();
  numberOfDirections = open ? f.countFreeDirections() : 0;
  drawWanderDirection(f, open && !doNotMove);
  numberOfDirections = 0;
}

void Spidfire::FireForceAnimation() {
  countTime2 += engine::Time::deltaTime();
  if (countTime2 > 2.0f * forceFieldTime) countTime2 = 0.0f;
  if (countTime2 > forceFieldTime) {
    if (setForceFieldActive(forceField, true)) {
      tracePhase("force field on");
      playCue("Boss Shield");
    }
    const int r = engine::Random::range(0, 4);
    if (r == 0 && canSpawnFire) {
      isSpawningFire = true;
      doNotMove = true;
    }
    canSpawnFire = false;
  } else {
    if (setForceFieldActive(forceField, false)) tracePhase("force field off");
    doNotMove = false;
    isSpawningFire = false;
    canSpawnFire = true;
  }
}

void Spidfire::SpawnFireArea() {
  game::SpawnFireArea(*this, fire.get());
  isSpawningFire = false;
  tracePhase("fire cross");
  playCue("Boss Fire");
}

void Spidfire::DestroyGameObject() {
  if (isDead()) return;
  StartDamageAnimation();
  playCue("Boss Hit");
  int colour = static_cast<int>(color());
  if (colour < life) ++colour;
  if (animator) animator->setInteger("color", colour);
  traceHit(life - colour, colour);
  if (colour >= life) SetDeath();
}

void Spidfire::setRemoteDate(MovementInfo info) {
  if (info.direction == kFireCrossCode) {
    info.direction = kNoMovment;
    direction = kNoMovment;
    transform().setPosition(info.position);
    if (rgb) rgb->setVelocity({0.0f, 0.0f});
    SpawnFireArea();
    tempDirection = kNoMovment;
  }
  BaseEnemy::setRemoteDate(info);
}

}  // namespace game
