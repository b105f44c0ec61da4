// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/ShieldedBoss.h"

#include "engine/core/Time.h"
#include "game/enemies/BossFire.h"
#include "game/enemies/BossForceField.h"

namespace game {

// Runs a boss's shield as a clock with a down half and an up half, and throws a cross of fire when
// one is due. The host sends the cross before throwing it, and a client receiving that code moves
// the boss to the sent position and runs the same throw. SpawnFireArea clears the due flag on both
// paths, so one request gives one cross.
void ShieldedBoss::bossStart() {
  FillTabOfProbability();
  forceField = findForceField(gameObject());
  if (bodyType == BodyType::Other) life = 2;
  tempDirection = direction;
}

bool ShieldedBoss::isForceFieldActive() const { return game::isForceFieldActive(forceField); }

bool ShieldedBoss::raiseForceField() {
  if (!setForceFieldActive(forceField, true)) return false;
  tracePhase("force field on");
  playCue("Boss Shield");
  return true;
}

ShieldedBoss::FieldHalf ShieldedBoss::stepForceFieldCycle() {
  countTime2 += engine::Time::deltaTime();
  // With a half period of 2, the field is down up to 2.0 and up until the clock passes 4.0, then
  // the clock restarts from 0.
  if (countTime2 > 2.0f * forceFieldTime) countTime2 = 0.0f;
  if (countTime2 > forceFieldTime) return raiseForceField() ? FieldHalf::JustRaised : FieldHalf::Up;
  if (setForceFieldActive(forceField, false)) tracePhase("force field off");
  doNotMove = false;
  isSpawningFire = false;
  return FieldHalf::Down;
}

void ShieldedBoss::throwDueFireCross() {
  if (!isSpawningFire) return;
  if (isHost()) {
    sendData(transform().position(), kFireCrossCode);
    tempDirection = direction;
  }
  SpawnFireArea();
}

void ShieldedBoss::SpawnFireArea() {
  game::SpawnFireArea(*this, fire.get());
  isSpawningFire = false;
  tracePhase("fire cross");
  playCue("Boss Fire");
}

void ShieldedBoss::setRemoteDate(MovementInfo info) {
  if (info.direction == kFireCrossCode) {
    // The cross is thrown where the host stood; the report then queues as a standstill.
    info.direction = kNoMovement;
    transform().setPosition(info.position);
    stop();
    SpawnFireArea();
    tempDirection = kNoMovement;
  }
  BaseEnemy::setRemoteDate(info);
}

}  // namespace game
