// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ordinary monsters of the campaign and survival levels. Every kind shares this one
// component and differs only by template values (EnemyTemplates): speed, score, the four
// turning weights, chasing, turning only when blocked, teleporting and per-direction
// animation. An enemy walks from cell centre to cell centre, decides its next heading at
// each centre, dies in a blast, scores for the player and keeps the level's enemy count.
// In a two-device game only the host decides; the client replays the host's reports.
//
// Who calls what:
//  - Level builders create it from an "Enemy"-tagged template and set `walls`, `ground`,
//    `id`; the clock's release sets `isFollowThePlayer` on "Coin" kinds and on the six it
//    lets loose.
//  - Blast pieces (tag "Explosion") kill it by trigger contact; bombs (tag "Bomb") turn it.
//  - The end-of-animation hook on its "Death" state shows the pop-up and removes it; the
//    removal lowers the enemy count.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"
#include "game/enemies/BaseEnemy.h"
#include "game/grid/GridStep.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
class Body;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Enemy : public engine::ComponentOf<Enemy, BaseEnemy> {
 public:
  /// Travel past the last cell centre that makes the enemy decide again: the grid step.
  static constexpr float DISTANCE_TO_CHANGE_DIRECTION = grid::kStepDistance;

  // ---- components, taken at start ----
  /// Bool parameters "isFront", "isBack", "isSide", "isDeath".
  engine::Animator* animator = nullptr;
  engine::Body* rgb = nullptr;
  engine::BoxCollider* boxCollider = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;

  /// Centre of the cell of the last decision.
  engine::Vec2 lastPos;
  /// Teleport target cell (lower-left corner).
  engine::Vec2 randomPos;
  /// The statistics panel (object tagged "Statistic").
  engine::ObjectRef statisticController_g;

  // ---- template values ----
  bool HasDifferentAnimToEachDirection = false;
  /// Decide only when blocked ahead or standing, and never by the weights.
  bool changeDirectionWhenCollideForward = false;
  /// Chase the heroes through the distance field.
  bool isFollowThePlayer = false;
  /// What blocks the enemy (given to its WayFinder).
  std::uint32_t whatToCollide = 0;
  /// Seconds of the teleport phase.
  float waitTimeAfterTeleport = 2.0f;

  // ---- state ----
  float countTime2 = 0.0f;
  int numberOfDirections = 0;
  bool isTransparent = false;

  /// Decides a heading at the centre of the enemy's cell.
  void ChangeDirection();
  /// Decides again once the enemy is more than DISTANCE_TO_CHANGE_DIRECTION past `lastPos`.
  void CheckDirection();
  void ChangeAnimInDirection();
  void Teleport() override;
  void setRemoteDate(MovementInfo info) override;
  /// Turns back from a bomb the enemy walked into.
  void GetOffTheBomb(engine::Vec2 bombPos);
  /// Dies: death animation, no collider, the score for the player.
  void DestroyGameObject();
  /// True once the enemy has died (its "isDeath" flag).
  bool isDead() const;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onCollisionEnter(engine::Collider& other) override;
  void onRemoteDeath() override { DestroyGameObject(); }

 private:
  void takeComponents();
  void addScore();
  engine::Runtime<bool> counted_;
  engine::Runtime<bool> dead_;
};

}  // namespace game
