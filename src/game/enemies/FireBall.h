// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The straight-flying projectile of the fire-spitting boss. The boss creates it and sets
// `direction`; it flies at `speed` while the game plays and bursts on the first contact
// with anything not tagged "Player" (its "isDestroy" animation, whose end removes it).
// Its name contains "Fire", so bombs it touches go off and it leaves no score pop-up.
// It is not counted among the enemies and not mirrored.
#include "engine/core/Component.h"
#include "game/enemies/BaseEnemy.h"

namespace engine {
class Animator;
class Collider;
class Body;
}  // namespace engine

namespace game {

class FireBall : public engine::ComponentOf<FireBall, BaseEnemy> {
 public:
  /// Bool parameter "isDestroy".
  engine::Animator* animator = nullptr;
  engine::Body* rgb = nullptr;

  bool isDestroyed() const;

  void start() override;
  void update() override;
  void onDestroy() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Runtime<bool> burst_;
};

}  // namespace game
