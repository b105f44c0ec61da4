// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A power-up lying in a cell, revealed by a breaking block (campaign, survival, battle).
// A hero or a battle bot walking into it takes it: its values change, the score rises by
// 400 outside battle scenes, and the power-up fades away. A hero that already has the
// effect leaves it in place. A blast destroys it, except the blast that revealed it.
//
// The picture's clip comes from "Boost/<kind>"; the child "Destroy anim" shows it burning
// (bool "isDestroy") and is removed by the end-of-animation hook, which takes the
// power-up with it.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec2.h"
#include "game/player/PowerUpKind.h"

namespace engine {
class Animator;
class Collider;
class SpriteRenderer;
struct AnimationClip;
}  // namespace engine

namespace game {

class Player;

/// Implemented by the battle bot: the two power-ups a bot can take.
class BotPowerUps {
 public:
  virtual ~BotPowerUps() = default;
  /// One more cell of blast reach.
  virtual void addExplosionRange() = 0;
  /// One more bomb at a time (and its empty slot).
  virtual void addBomb() = 0;
  /// Faster; false when the walker takes no more speed.
  virtual bool addSpeed() { return false; }
  /// Remote-controlled bombs; false when the walker has no use for them.
  virtual bool addRemoteControl() { return false; }
};

class BoostScript : public engine::ComponentOf<BoostScript> {
 public:
  /// Set per power-up template.
  PowerUpKind powerUpKind = PowerUpKind::Speed;
  /// The child "Destroy anim".
  engine::ObjectRef childAnim;
  /// The object tagged "Statistic" (the campaign or survival statistics panel).
  engine::ObjectRef campaignStatistic;
  engine::Animator* animator = nullptr;
  std::shared_ptr<const engine::AnimationClip> animationClip;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  /// True until the first blast has left the power-up's cell; while true blasts spare it.
  bool isFreshSpawn = false;
  /// True once taken (and while a pick-up is being tried).
  bool isAddPowerUps = false;
  /// Step time base of the fade-out: each step waits this / 60 seconds.
  float animationTimeInSeconds = 0.1f;

  /// Applies the power-up to the walker owning `collider` (a hero or a battle bot); on the
  /// client, for its own hero, only decides whether it is taken. Returns isAddPowerUps.
  bool AddBoostToPlayer(engine::Collider& collider, bool isClient);
  /// `trans` and every descendant move to `layer`.
  static void ChangeLayersRecursively(engine::GameObject& trans, std::int32_t layer);
  /// Fades the picture out, then removes the power-up.
  engine::Sequence PlayAnimationDeath();
  /// PLAYER_SYNC with the hero's position on the own role's send stream (two-device games).
  static void sendCollideWithPowerUps(engine::Vec2 position);

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  bool isDestroying() const;
  bool applyToHero(Player& hero, bool isClient);
  bool applyToBot(BotPowerUps& bot);
  engine::Runtime<bool> fading_;
  engine::Runtime<bool> hadChild_;
};

}  // namespace game
