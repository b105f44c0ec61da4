// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A computer-driven player of the battle (a bot), in every place no human holds. It walks
// the arena cell by cell; at each cell centre it looks at the arena (BattleSight), puts
// what it sees on its planner's board and lets BattleTactics decide: leave danger, fire its
// remote bomb, bomb an opponent, take a power-up, hunt the nearest opponent, dig towards
// the opponents through blocks, or wander.
//
// How well it plays is its `level` (the battle screen's choice, kept in the options
// record): Easy stops to think before each turn, reckons with that delay, and misjudges
// some fuses by `kMisjudgedFuse`; Normal sees every fuse right but, like Easy, finishes a
// step it has begun; Hard also turns back between two centres when the cell ahead becomes
// deadly, traps and fires remote bombs.
//
// It takes the fire, extra-bomb and speed power-ups, and Hard also the remote control;
// it never hurts a hero by touch and dies in any blast. Tag "EnemyAI". It lays as many
// bombs at a time as it has slots, as a hero does.
//
// Its bombs still put their reach on the scene's Bomb::Danger for whoever reads it;
// the bot itself sees every bomb, whoever laid it.
//
// On a single device or a host it thinks for itself, and the host reports each change of
// heading (ENEMY_INFO; heading 5 when it lays a bomb) and its death (ENEMY_DEATH). On a
// client it only replays those reports for its id; it dies when the host says so. No
// message fires a remote bomb, so over two devices bots leave the remote control alone. On a
// device that joined a battle of several devices it is drawn where the host has it now
// (RemoteHeroMotion: each report carried on by its age until the next), not snapped back
// to each report.
//
// Animation parameters: bools "isFront", "isBack", "isSide", "isDeath"; the sprite is
// mirrored while it walks left. Its clips come from "Bots/<player number>/<clip>".
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vec2.h"
#include "game/enemies/BaseEnemy.h"
#include "game/grid/GridStep.h"
#include "game/modes/battle/BattleTactics.h"
#include "game/persistence/BotLevel.h"
#include "game/planner/Planner.h"
#include "game/player/RemoteHeroMotion.h"
#include "game/world/BoostScript.h"

namespace engine {
class Animator;
class Collider;
class Body;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BattleDetonaut : public engine::ComponentOf<BattleDetonaut, BaseEnemy>, public BotPowerUps {
 public:
  /// Travel past the last cell centre that makes the bot decide again: the grid step.
  static constexpr float DISTANCE_TO_CHANGE_DIRECTION = grid::kStepDistance;
  /// ENEMY_INFO heading of a bot that lays a bomb.
  static constexpr int kBombLaid = 5;
  /// Easy's pause before it acts on a new decision, in seconds.
  static constexpr float kEasyReaction = 0.35f;
  /// Easy takes one fuse in `kMisjudgeOneIn` for this many seconds longer than it is.
  static constexpr float kMisjudgedFuse = 0.8f;
  static constexpr int kMisjudgeOneIn = 4;
  /// Fastest a bot gets with speed power-ups.
  static constexpr float kMaxSpeed = 6.0f;
  /// A battle of several devices: the host repeats a bot's report after this long.
  static constexpr float kReportAgainSeconds = 0.1f;

  // ---- template values ----
  /// Layers that block the bot and are searched for blocks.
  std::uint32_t whatToCollide = 0;
  /// The bomb the bot lays.
  engine::ObjectRef bomb;
  std::int32_t numberOfBombs = 1;
  std::int32_t explosionRange = 2;

  // ---- set by the arena builder ----
  /// Place index + 1.
  std::int32_t playerNumber = 0;
  BotLevel level = BotLevel::NORMAL;

  // ---- state ----
  std::vector<engine::ObjectRef> myBombs;
  engine::Vec2 lastPos;
  /// Its bombs are remote controlled (Hard, after the remote-control power-up).
  bool remoteBombs = false;
  /// The player whose blast killed the bot (0: none known).
  std::int32_t killedBy = 0;
  /// What it was about at its last decision.
  BotGoal goal = BotGoal::Wait;
  engine::Animator* animator = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::Body* rgb = nullptr;

  /// The decision at a cell centre.
  void ChangeDirection();
  /// Decides again once more than DISTANCE_TO_CHANGE_DIRECTION past `lastPos`.
  void CheckDirection();
  /// True when a breakable block stands in the cell at `pos`.
  bool IsBlockOnPos(engine::Vec2 pos);
  /// Lays a bomb on `lastPos` in a free slot (none on a block or on its own bomb).
  void PlantTheBomb();
  /// Empty and destroyed slots to the end; live bombs keep their order.
  void SortTheBombList();
  void ChangeAnimInDirection();
  /// Dies: the death animation, no more moves; `by` is the player whose blast it was.
  void DestroyGameObject(std::int32_t by);
  bool isDead() const;

  // ---- power-ups ----
  void addExplosionRange() override { ++explosionRange; }
  void addBomb() override;
  bool addSpeed() override;
  bool addRemoteControl() override;

  // ---- client ----
  void setRemoteDate(MovementInfo info) override;
  void onRemoteDeath() override { DestroyGameObject(0); }

  void start() override;
  void update() override;
  void onTriggerStay(engine::Collider& other) override;
  void onDestroy() override;

 private:
  void stand();
  /// The board as this bot sees it now, analysed.
  planner::Planner& look();
  BotSelf selfOnBoard(const planner::Board& board) const;
  /// Between two centres (Hard): back to the last one if the cell ahead has become deadly.
  void watchTheWayAhead();
  void fireRemoteBomb();
  bool takesPowerUp(PowerUpKind kind) const;
  /// A joining device: one frame towards where the host's reports put the bot now.
  void followReports();
  WayFinder& finder();
  void swapClips();

  engine::Runtime<bool> dead_;
  engine::Runtime<std::unique_ptr<planner::Planner>> planner_;
  engine::Runtime<BattleTactics> tactics_;
  /// Easy's pause before acting, and whether the decision after it acts at once.
  engine::Runtime<float> hesitation_;
  engine::Runtime<bool> reacted_;
  engine::Runtime<RemoteHeroMotion> motion_;
  engine::Runtime<float> sinceReport_;
};

}  // namespace game
