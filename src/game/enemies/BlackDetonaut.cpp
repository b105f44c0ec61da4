// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/BlackDetonaut.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/FireBall.h"
#include "game/enemies/HeadingPose.h"
#include "game/player/Bomb.h"

namespace game {

// Runs a boss that wanders until it is the last enemy, then teleports, shields itself and lays
// bombs. hostFrame picks headings and plants, while everyFrame drives the field cycle, the
// client's reappearance and the switch to isNoEnemy. A teleport begins in startTeleport and is
// carried on by repeated reappear calls, with hasTeleport holding back bombs and further draws
// until it ends. The host sends its tricks with sendData, and setRemoteDate feeds them into the
// same methods on the receiving side.
void BlackDetonaut::bossStart() {
  speedingMultiplier = 0.5f;
  ShieldedBoss::bossStart();
}

void BlackDetonaut::hostFrame() {
  finder();
  if (direction == kNoMovement || hasPassedCell()) ChangeDirection();
  if (!doNotMove && !hasTeleport && isNoEnemy && canSpawnBomb && plantedBombs < kSeriesLength)
    PlantTheBomb(WayFinder::CorrectedPosition(transform().position()));
  Run();
}

void BlackDetonaut::everyFrame() {
  if (isClient()) reappear();
  ChangeAnimInDirection();
  if (isNoEnemy) FireForceAnimation();
  BaseBoss::everyFrame();
  if (isNoEnemy) return;
  // This comes after the field check above, so the field cycle starts one frame after the last
  // other enemy is gone.
  if (!anyOtherEnemy()) {
    isNoEnemy = true;
    tracePhase("alone");
  } else if (!*tracedEscort_) {
    *tracedEscort_ = true;
    tracePhase("escorted");
  }
}

bool BlackDetonaut::anyOtherEnemy() const {
  engine::Scene* s = scene();
  if (!s) return false;
  // Asked every frame while escorted: the look stops at the first one.
  const engine::GameObject* self = &gameObject();
  // The boss must leave itself out, because its minor variant is tagged "Enemy" too and would
  // otherwise never count as alone.
  if (s->findWithTag("Enemy", [self](engine::GameObject& o) { return &o != self; })) return true;
  // A creature hidden by its teleport flicker is still alive.
  return s->findWithTag("Untagged", [self](engine::GameObject& o) {
    return &o != self && o.getComponent<BaseEnemy>() && !o.getComponent<FireBall>();
  }) != nullptr;
}

void BlackDetonaut::ChangeDirection() {
  if (isNoEnemy) Teleport();
  placeAtCellCentre();
  throwDueFireCross();
  WayFinder& f = finder();
  const bool open = f.IsEmptySpace();
  drawWanderDirection(f, open && !doNotMove && !hasTeleport);
}

void BlackDetonaut::Teleport() {
  if (!isClient() && !hasTeleport)
    if (auto target = drawTeleportByChance()) {
      startTeleport(*target);
      // The cell's corner is sent, not its centre: reappear adds the half cell on both sides, so
      // corner (3, 5) puts the boss at (3.5, 5.5).
      if (isHost()) sendData(randomPos, kTeleportCode);
    }
  reappear();
}

void BlackDetonaut::startTeleport(engine::Vec2 target) {
  randomPos = target;
  hasTeleport = true;
  countTime3 = 0.0f;
  canSpawnBomb = false;
  plantedBombs = 0;
  *placedAtTarget_ = false;
  *shieldedAtTarget_ = false;
  vanish();
}

void BlackDetonaut::reappear() {
  // The clock below stands still until the vanishing has ended, so its times count from the
  // arrival.
  if (!hasTeleport || isVanishing()) return;
  if (!*placedAtTarget_) {
    *placedAtTarget_ = true;
    if (animator) animator->setBool("isFront", true);
    const engine::Vec2 at = randomPos + engine::Vec2{0.5f, 0.5f};
    transform().setPosition(at);
    lastPos = at;
  }
  countTime3 += engine::Time::deltaTime();
  // Past one second the shield goes up, once per teleport thanks to the flag, and the boss is held
  // still until the clock passes two.
  if (countTime3 > 1.0f && !*shieldedAtTarget_) {
    *shieldedAtTarget_ = true;
    if (isHost()) sendData(transform().position(), kForceFieldCode);
    raiseShield();
    isSpawningFire = true;
    doNotMove = true;
  }
  if (countTime3 > 2.0f) {
    doNotMove = false;
    hasTeleport = false;
  }
}

void BlackDetonaut::raiseShield() {
  countTime2 = forceFieldTime;
  raiseForceField();
}

void BlackDetonaut::FireForceAnimation() {
  // Each rise of the field starts a series of bombs.
  if (stepForceFieldCycle() == FieldHalf::JustRaised) canSpawnBomb = true;
}

void BlackDetonaut::PlantTheBomb(engine::Vec2 position) {
  engine::Scene* s = scene();
  engine::GameObject* templ = bomb.get();
  if (!s || !templ) return;
  // hostFrame asks again each frame while a series is open, so this test keeps it to one live bomb
  // per cell.
  for (const engine::ObjectRef& b : bombs)
    if (engine::GameObject* o = b.alive(); o && o->transform().position() == position) return;
  // A slot is free again once its bomb is gone. With all four live nothing is counted, so the
  // series waits instead of losing a bomb.
  auto slot = std::find_if(bombs.begin(), bombs.end(), [](const engine::ObjectRef& b) { return !b.alive(); });
  if (slot == bombs.end()) return;
  engine::GameObject& made = s->instantiate(*templ, position, transform().rotation());
  if (auto* laid = made.getComponent<Bomb>()) {
    laid->explosionRange = bombRange;
    laid->walls = walls.get();
  }
  *slot = made;
  ++plantedBombs;
  if (isHost()) sendData(position, kBombCode);
  tracePhase("bomb");
  canSpawnBomb = true;
  // The first three bombs leave the series open; the fourth closes it until the field next rises.
  if (plantedBombs >= kSeriesLength) {
    canSpawnBomb = false;
    plantedBombs = 0;
  }
}

void BlackDetonaut::ChangeAnimInDirection() { showHeadingPose(animator, spriteRenderer, direction); }

void BlackDetonaut::DestroyGameObject() {
  if (isDead()) return;
  StartDamageAnimation();
  playCue("Boss Hit");
  --life;
  traceHit(std::max(life, 0), 0);
  if (life <= 0) SetDeath();
}

// A teleport or bomb code is finished here, but the force field code also goes on to the base
// handler after raising the shield.
void BlackDetonaut::setRemoteDate(MovementInfo info) {
  switch (info.direction) {
    case kTeleportCode:
      startTeleport(info.position);
      restoreOwnLook();
      clearRemoteData();
      return;
    case kBombCode:
      PlantTheBomb(info.position);
      return;
    case kForceFieldCode:
      raiseShield();
      break;
    default:
      break;
  }
  // The fire cross and the moves.
  ShieldedBoss::setRemoteDate(info);
}

}  // namespace game
