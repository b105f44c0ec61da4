// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fire spider of stage 3. It wanders by its turn weights behind a force field that is
// off for `forceFieldTime` seconds and on for as long; blasts cannot hurt it while the
// field is on. Each time the field goes up there is one chance in four that it stops at its
// next cell centre, throws a cross of fire around itself and stands there until the field
// goes down. Each hit moves it one colour on (BLUE, YELLOW, PURPLE, RED); it dies when its
// colour count reaches `life`: 3 hits, or 2 for the minor variant (`bodyType` Other).
//
// Who calls what:
//  - The level builder creates it from "Boss/Spidfire" or "Boss/Spidfire - Minor".
//  - A host reports its fire cross with ENEMY_INFO code kFireCrossCode and each hit with
//    ENEMY_DEATH; the client throws the same cross and applies the same hits, and runs its
//    own field cycle for the picture.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/enemies/ShieldedBoss.h"

namespace game {

class Spidfire : public engine::ComponentOf<Spidfire, ShieldedBoss> {
 public:
  Spidfire() { life = 3; }

  /// The switch-on chance has not been drawn yet in this active half.
  bool canSpawnFire = true;
  int numberOfDirections = 0;

  void ChangeDirection() override;
  /// One frame of the field cycle (every device), with the chance of a fire cross.
  void FireForceAnimation();
  void DestroyGameObject() override { hitToNextColour(); }
  const char* kindName() const override { return "Spidfire"; }

 protected:
  void everyFrame() override;
};

}  // namespace game
