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
#include "game/enemies/BaseBoss.h"
#include "game/enemies/BossColor.h"

namespace game {

class Spidfire : public engine::ComponentOf<Spidfire, BaseBoss> {
 public:
  Spidfire() { life = 3; }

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
  /// The switch-on chance has not been drawn yet in this active half.
  bool canSpawnFire = true;
  /// Throw the fire cross at the next decision.
  bool isSpawningFire = false;
  /// Stand still.
  bool doNotMove = false;
  int numberOfDirections = 0;

  bool isForceFieldActive() const;
  BossColor color() const;

  void ChanngeDirection() override;
  /// One frame of the field cycle (every device).
  void FireForceAnimation();
  /// The fire cross around the boss.
  void SpawnFireArea();
  void DestroyGameObject() override;
  bool canBeHit() const override { return !isAnimOfDemagePlayed && !isForceFieldActive(); }
  void setRemoteDate(MovementInfo info) override;
  const char* kindName() const override { return "Spidfire"; }

 protected:
  void bossStart() override;
  void everyFrame() override;
};

}  // namespace game
