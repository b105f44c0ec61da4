// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/WrapMan.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {
// Moves a boss by weighted wandering that a chance teleport can interrupt. startTeleport stores
// the target and starts the vanishing; once that is over, repeated showUp calls pin the boss to
// the target and flicker it until the wait has passed, then restore its look. A client skips the
// draw, starts from the host's message instead and also calls showUp from its frame step.
constexpr float kFlickerHigh = 0.7f;
constexpr float kFlickerLow = 0.2f;
}  // namespace

void WrapMan::bossStart() {
  FillTabOfProbability();
  if (bodyType == BodyType::Other) life = 2;
  tempDirection = direction;
}

void WrapMan::everyFrame() {
  if (isClient()) showUp();
  BaseBoss::everyFrame();
  ChangeAnimInDirection();
}

void WrapMan::ChangeDirection() {
  Teleport();
  if (isVanishing() && bodyType != BodyType::Other) return;
  placeAtCellCentre();
  WayFinder& f = finder();
  const bool open = f.IsEmptySpace();
  numberOfDirections = open ? f.countFreeDirections() : 0;
  // A pending teleport makes the draw see no open way, even when the scan found one.
  drawWanderDirection(f, open && !hasTeleport);
  numberOfDirections = 0;
}

void WrapMan::Teleport() {
  if (!isClient() && !hasTeleport)
    if (auto target = drawTeleportByChance()) {
      startTeleport(*target);
      if (isHost()) {
        tempDirection = kNoMovement;
        tempPosition = transform().position();
        sendData(randomPos, kTeleportCode);
      }
    }
  showUp();
}

void WrapMan::startTeleport(engine::Vec2 target) {
  randomPos = target;
  hasTeleport = true;
  countTime2 = 0.0f;
  isTransparent = false;
  vanish();
}

void WrapMan::showUp() {
  if (!hasTeleport || isVanishing()) return;
  if (animator) animator->setBool("isFront", true);
  gameObject().tag = "Untagged";
  // The target is a cell's corner, so half a cell leads to its centre: (4, 7) becomes (4.5, 7.5).
  const engine::Vec2 at = randomPos + engine::Vec2{0.5f, 0.5f};
  transform().setPosition(at);
  lastPos = at;
  tempPosition = at;
  // Each call adds a whole frame's time, so the flicker lasts as intended with one call per frame.
  countTime2 += engine::Time::deltaTime();
  if (spriteRenderer) spriteRenderer->color = {1.0f, 1.0f, 1.0f, isTransparent ? kFlickerLow : kFlickerHigh};
  isTransparent = !isTransparent;
  if (countTime2 > waitTimeAfterTeleport) {
    hasTeleport = false;
    restoreOwnLook();
    tracePhase("shown up");
  }
}

void WrapMan::ChangeAnimInDirection() {
  if (!animator) return;
  const auto d = static_cast<Directions>(direction);
  // Standing still keeps the last walking pose and mirror.
  if (d == Directions::NO_MOVEMENT) return;
  const bool side = d == Directions::RIGHT || d == Directions::LEFT;
  animator->setBool("isSide", side);
  animator->setBool("isBack", d == Directions::UP);
  animator->setBool("isFront", d == Directions::DOWN);
  if (spriteRenderer) spriteRenderer->flipX = d == Directions::RIGHT;
}

void WrapMan::setRemoteDate(MovementInfo info) {
  if (info.direction != kTeleportCode) {
    BaseEnemy::setRemoteDate(info);
    return;
  }
  startTeleport(info.position);
  restoreOwnLook();
  clearRemoteData();
}

}  // namespace game
