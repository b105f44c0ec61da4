#pragma once
// A computer-driven player of the battle (a bot), in every place no human holds. It walks
// the arena cell by cell and, at each cell centre, lays a bomb when a breakable block is
// next to it and no bomb of its own is pending, then picks its next heading, keeping out
// of every cell listed in BattleController::dangerousPos (the reach of the bots' bombs).
// It takes the fire and extra-bomb power-ups, never hurts a hero by touch and dies in any
// blast. Tag "EnemyAI".
//
// Two rules keep a bot from blowing itself up at once, as a player would expect of it:
//  - it lays a bomb only where, with that bomb's reach added to the list, a way leads to a
//    cell outside every listed reach within `escapeSteps` cells;
//  - standing in a listed cell with every free neighbour listed too, it takes the first
//    step of the shortest way out instead of walking on blindly; with no way out it stands.
//
// On a single device or a host it thinks for itself, and the host reports each change of
// heading (ENEMY_INFO; heading 5 when it lays a bomb) and its death (ENEMY_DEATH). On a
// client it only replays those reports for its id; it dies when the host says so. On a
// device that joined a battle of several devices it is drawn where the host has it now
// (RemoteHeroMotion: each report carried on by its age until the next), not snapped back
// to each report.
//
// Animation parameters: bools "isFront", "isBack", "isSide", "isDeath"; the sprite is
// mirrored while it walks left. Its clips come from "Bots/<player number>/<clip>".
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vec2.h"
#include "game/enemies/BaseEnemy.h"
#include "game/grid/GridStep.h"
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
  /// A battle of several devices: the host repeats a bot's report after this long.
  static constexpr float kReportAgainSeconds = 0.1f;

  // ---- template values ----
  /// Layers that block the bot and are searched for blocks.
  std::uint32_t whatToCollide = 0;
  /// The bomb the bot lays.
  engine::ObjectRef bomb;
  std::int32_t numberOfBombs = 3;
  std::int32_t explosionRange = 2;
  /// How far (in cells) a bot looks for a way out of a blast's reach: what it walks
  /// before a bomb goes off, less a margin.
  std::int32_t escapeSteps = 6;

  // ---- set by the arena builder ----
  /// Place index + 1.
  std::int32_t playerNumber = 0;

  // ---- state ----
  std::vector<engine::ObjectRef> myBombs;
  engine::Vec2 lastPos;
  bool plantedBomb = false;
  int numberOfDirections = 0;
  /// The player whose blast killed the bot (0: none known).
  std::int32_t killedBy = 0;
  engine::Animator* animator = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::Body* rgb = nullptr;

  /// The decision at a cell centre.
  void ChangeDirection();
  /// Lays a bomb when a block is beside, below, above or on the bot's cell and none of its
  /// bombs is pending, provided a way out of the blast remains.
  void CheckSpaceToPlantBomb();
  /// Decides again once more than DISTANCE_TO_CHANGE_DIRECTION past `lastPos`.
  void CheckDirection();
  /// True when a breakable block stands in the cell at `pos`.
  bool IsBlockOnPos(engine::Vec2 pos);
  void PlantTheBomb();
  /// Empty and destroyed slots to the end; live bombs keep their order.
  void SortTheBombList();
  void ChangeAnimInDirection();
  /// Dies: the death animation, no more moves; `by` is the player whose blast it was.
  void DestroyGameObject(std::int32_t by);
  bool isDead() const;

  /// Whether `pos` lies in a listed blast reach.
  static bool isDangerous(engine::Vec2 pos);
  /// The cells a bomb of this bot laid at `pos` would reach: its own cell, then each arm
  /// up to `explosionRange` cells, stopping before walls, blocks and bombs.
  std::vector<engine::Vec2> reachOfBombAt(engine::Vec2 pos);
  /// The first heading of the shortest walk from `lastPos` to a cell in no listed reach
  /// (nor in `alsoDangerous`), through free cells, at most `escapeSteps` long; -1 if none.
  int wayOut(const std::vector<engine::Vec2>& alsoDangerous);

  // ---- power-ups ----
  void addExplosionRange() override { ++explosionRange; }
  void addBomb() override;

  // ---- client ----
  void setRemoteDate(MovementInfo info) override;
  void onRemoteDeath() override { DestroyGameObject(0); }

  void start() override;
  void update() override;
  void onTriggerStay(engine::Collider& other) override;
  void onDestroy() override;

 private:
  void stand();
  /// A joining device: one frame towards where the host's reports put the bot now.
  void followReports();
  WayFinder& finder();
  void swapClips();
  engine::Runtime<bool> dead_;
  engine::Runtime<RemoteHeroMotion> motion_;
  engine::Runtime<float> sinceReport_;
};

}  // namespace game
