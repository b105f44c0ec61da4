// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rival in the hero's likeness, in one of six colours. Every few seconds it turns into
// a fire spirit: it stops, throws four fireballs, one each way, stands a second, and for
// the rest of the form walks on unharmed by blasts. In its normal form one blast kills it.
// It has no lives, no colour stages and no damage flash.
//
// Its object name is part of its state: "Evil Detonaut" in normal form, "Fire Spirit" in
// spirit form (a name with "Fire" sets off bombs it touches and shows no score pop-up).
//
// Who calls what:
//  - The level builder creates it from "Boss/Evil Detonaut - <Colour>".
//  - A host reports the spirit form (ENEMY_INFO kSpiritCode), the normal form's return
//    (kNormalCode) and its death (code 4 with the death position, then ENEMY_DEATH); the
//    client takes the same forms and dies the same way.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/enemies/BaseBoss.h"

namespace game {

/// The look of an EvilDetonaut.
enum class TypeOfDetonaut : std::int32_t {
  BlueDetonaut = 0,
  RedDetonaut = 1,
  GreenDetonaut = 2,
  YellowDetonaut = 3,
  WhiteDetonaut = 4,
  BlackDetonaut = 5
};
inline constexpr int kTypeOfDetonautCount = 6;
std::string_view typeOfDetonautName(TypeOfDetonaut type);

class EvilDetonaut : public engine::ComponentOf<EvilDetonaut, BaseBoss> {
 public:
  /// ENEMY_INFO direction codes.
  static constexpr int kDeathCode = 4;   ///< its death, at the death position
  static constexpr int kSpiritCode = 5;  ///< the spirit form begins at the position
  static constexpr int kNormalCode = 6;  ///< the normal form returns
  static constexpr const char* kNormalName = "Evil Detonaut";
  static constexpr const char* kSpiritName = "Fire Spirit";

  TypeOfDetonaut typeOfDetonaut = TypeOfDetonaut::RedDetonaut;
  /// The fireball thrown in spirit form.
  engine::ObjectRef fireBall;
  /// Length of each half of the form cycle, seconds. The cycle's clock is the base's
  /// `countTime` (this kind has no damage flash to time).
  float fireSpiritTime = 4.0f;
  /// The next decision turns it into a spirit.
  bool canTurnToFireSpirit = false;
  /// Time spent standing since the fireballs were thrown; it walks again at 1.
  float timeToBlastFireBall = 1.0f;

  bool isFireSpirit() const;

  void ChangeDirection() override;
  /// One frame of the form cycle (single player and host).
  void FireSpiritAnimation();
  /// The four fireballs, up, right, down and left.
  void ThrowFireBalls();
  /// Replaces each clip with the one of its colour under "Enemy/Evil Detonaut/".
  void SwapAnimations();
  void ChangeAnimInDirection();
  /// Its death (a blast in normal form, or the host's report on a client).
  void DestroyGameObject() override;
  /// One hit ends it.
  int hitsLeft() const override { return isDead() ? 0 : 1; }
  bool canBeHit() const override { return !isFireSpirit(); }
  void setRemoteDate(MovementInfo info) override;
  const char* kindName() const override { return "EvilDetonaut"; }

 protected:
  void bossStart() override;
  void hostFrame() override;
  void everyFrame() override;

 private:
  void beginSpirit();
};

}  // namespace game
