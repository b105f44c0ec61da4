// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the bosses behind a force field share (Spidfire, BlackDetonaut): the field's cycle,
// down for `forceFieldTime` seconds and up for as long, while which blasts cannot hurt the
// boss, and the cross of fire it throws at a cell centre once its kind has set
// `isSpawningFire`. When the field goes down the boss walks again (`doNotMove` clears) and
// a cross still due is called off.
//
// A host reports each fire cross with ENEMY_INFO code kFireCrossCode at the boss's
// position; the client stands the boss there and throws the same cross.
#include "engine/core/GameObject.h"
#include "game/enemies/BaseBoss.h"

namespace game {

class ShieldedBoss : public BaseBoss {
 public:
  ShieldedBoss() = default;
  ShieldedBoss(const ShieldedBoss&) = default;

  /// ENEMY_INFO direction code: the fire cross thrown at the given position.
  static constexpr int kFireCrossCode = 5;

  /// The child "Force Field"; while it is active blasts do not hit.
  engine::ObjectRef forceField;
  /// Half period of the field cycle, seconds.
  float forceFieldTime = 2.0f;
  /// Field clock.
  float countTime2 = 0.0f;
  /// One cell of the fire cross.
  engine::ObjectRef fire;
  /// Throw the fire cross at the next decision.
  bool isSpawningFire = false;
  /// Stand still.
  bool doNotMove = false;

  bool isForceFieldActive() const;
  bool canBeHit() const override { return !isAnimOfDamagePlayed && !isForceFieldActive(); }
  /// The fire cross around the boss.
  void SpawnFireArea();
  void setRemoteDate(MovementInfo info) override;

 protected:
  /// The turn weights, the field child, two lives for the minor variant.
  void bossStart() override;

  /// Which half of its cycle the field is in after a frame of it.
  enum class FieldHalf { Down, Up, JustRaised };
  /// One frame of the field cycle: the clock runs, and the field goes up or down with it.
  FieldHalf stepForceFieldCycle();
  /// Raises the field, with its trace line and cue; true when it went up now.
  bool raiseForceField();
  /// At a decision: the fire cross, if one is due (a host reports it first).
  void throwDueFireCross();
};

}  // namespace game
