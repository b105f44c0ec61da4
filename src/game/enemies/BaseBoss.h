// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every boss shares (Arion, Baburuzu, Spidfire, WrapMan, BlackDetonaut, and in part
// EvilDetonaut): the start, acting only during GAMEPLAY, decisions at cell centres, the
// damage flash, hits by blasts and death, the enemy count and network mirroring. A boss
// kind derives from it (engine::ComponentOf<Kind, BaseBoss>) and supplies its decision
// (ChangeDirection) and what one hit does (DestroyGameObject); the other hooks below
// have the common behaviour and may be replaced.
//
// Who calls what:
//  - The campaign level builder creates a boss from a tile whose template is tagged "Boss"
//    and sets `walls` and `id` (TileEnemy); the client's builder does the same from
//    "Enemies Prefabs/<name>".
//  - Blast pieces (tag "Explosion") hit it by trigger contact (not on a client, not while
//    the flash plays); a host then sends ENEMY_DEATH, and the client applies the same hit.
//  - The end-of-animation hook removes it when its death state has played, with the score
//    pop-up of `points` (a boss's death adds nothing to the score).
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"
#include "engine/physics/Collider.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/BodyType.h"
#include "game/enemies/BossColor.h"
#include "game/grid/GridStep.h"

namespace engine {
class Animator;
class Collider;
class Body;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BaseBoss : public BaseEnemy {
 public:
  BaseBoss() = default;
  BaseBoss(const BaseBoss&) = default;

  /// Travel from the last cell centre that triggers a new decision.
  static constexpr float DISTANCE_TO_CHANGE_DIRECTION = grid::kStepDistance;

  // ---- template values ----
  BodyType bodyType = BodyType::Head;
  /// Given to the WayFinder.
  std::uint32_t whatToCollide = 0;
  /// Hits (or hits per colour) before the next stage; each kind sets its own default.
  int life = 1;

  // ---- components, taken at start ----
  engine::Animator* animator = nullptr;
  engine::Body* rgb = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;

  // ---- state ----
  /// Centre of the cell of the last decision.
  engine::Vec2 lastPos;
  /// The damage flash is playing (blasts do not hit meanwhile).
  bool isAnimOfDamagePlayed = false;
  /// Time within the current flash cycle.
  float countTime = 0.0f;
  /// Half of one flash cycle: white silhouette, then the normal picture.
  float animTime = 0.5f;
  /// Flash cycles per hit.
  int lengthAnim = 1;
  /// Flash cycles played.
  int j = 0;
  // The white-silhouette shader and the normal one are the sprite renderer's `silhouette`
  // switched on and off.

  /// Starts the damage flash.
  void StartDamageAnimation();
  /// One frame of the flash (every frame while it plays).
  void PlayDamageAnimation();
  /// Places the boss at the centre of its cell and makes that `lastPos`.
  void placeAtCellCentre();
  /// True once the boss is more than DISTANCE_TO_CHANGE_DIRECTION past `lastPos` along `direction`.
  bool hasPassedCell() const;
  /// "isDeath" on, velocity zero, colliders off: from now on the boss does nothing and
  /// hurts nobody.
  virtual void SetDeath();
  bool isDead() const;
  /// The colour stage of the bosses whose colour counts their hits (the animator's "color").
  BossColor color() const;
  /// The vanishing animation of a teleport is playing (the animator's "isTeleporting").
  bool isVanishing() const;

  /// The decision at a cell centre (single player and host only).
  virtual void ChangeDirection() = 0;
  /// One hit by a blast (also applied on the client when the host reports it).
  virtual void DestroyGameObject() = 0;
  /// Whether a blast touching the boss now is a hit; the common rule is "no flash playing".
  virtual bool canBeHit() const { return !isAnimOfDamagePlayed; }
  /// Hits it can still take before it dies (what its pips show). The default is the colour
  /// stages of hitToNextColour: one hit a colour.
  virtual int hitsLeft() const;

  void start() override;
  void update() override;
  void onDestroy() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void onRemoteDeath() override { DestroyGameObject(); }

  /// The boss kind as the trace names it ("Arion", "Baburuzu", ...).
  virtual const char* kindName() const { return "Boss"; }
  /// A part that dies with its boss or a creature it brings (segments, bubbles): its death
  /// is no boss's death.
  virtual bool isMinion() const { return bodyType == BodyType::Tail || bodyType == BodyType::EndTail; }
  /// Trace lines: a hit that landed (`hitsLeft` until death, `colour` the "color" now), a
  /// change of form or phase, a creature the boss brought into the level.
  void traceHit(int hitsLeft, int colour) const;
  void tracePhase(std::string_view phase) const;
  void traceMinion(const engine::GameObject& minion, std::int32_t minionId) const;
  /// Plays the sound "Sounds/<cue>" once on the boss's own audio source, if it has one.
  void playCue(const std::string& cue) const;

 protected:
  /// Runs at the end of the common start: the kind's own start steps.
  virtual void bossStart() {}
  /// The single-player or host part of a frame. The common one makes a missing WayFinder,
  /// decides when standing and at each cell centre, then moves (Run).
  virtual void hostFrame();
  /// The part of a frame every device runs, after hostFrame. The common one plays the
  /// flash, then sends (host) or replays (client) the movement.
  virtual void everyFrame();
  void makeWayFinder();
  /// A blast reaching the boss (the common hit rule, then the host's report).
  void hitByBlast();
  /// The boss stands: NO_MOVEMENT and zero velocity.
  void stop();
  /// The WayFinder, made if missing.
  WayFinder& finder();
  /// A heading among the free neighbours just scanned into `finder`: drawn by the turn
  /// weights and, when no behaviour fits, uniformly among the free ones (UP, RIGHT, DOWN,
  /// LEFT). Without a free neighbour the boss stops. Clears the scan either way.
  void drawWanderDirection(WayFinder& finder, bool hasFreeNeighbour);

  /// One hit of a boss whose colour counts its hits: the flash and the cue, one colour on,
  /// and death once the colour count reaches `life`.
  void hitToNextColour();

  // ---- teleports (WrapMan, BlackDetonaut) ----
  /// The tag a boss goes back to after a teleport: a minor variant is an ordinary enemy.
  const char* ownTag() const { return bodyType == BodyType::Head ? "Boss" : "Enemy"; }
  /// The chance of a teleport, `percentToTeleport` in a hundred, and the target cell it draws
  /// (a cell's lower-left corner). Nothing when the chance says no or no cell is free.
  std::optional<engine::Vec2> drawTeleportByChance();
  /// The boss vanishes: it stands, faces front in the vanishing animation and says so.
  void vanish();
  /// After a teleport: the plain picture and the boss's own tag again.
  void restoreOwnLook();

 private:
  // Bombs the boss stands on: one that goes off under it never begins a new contact, so its
  // change to a blast is noticed on the lasting one.
  engine::Runtime<std::vector<engine::ComponentRef<engine::Collider>>> bombsUnder_;
  engine::Runtime<bool> counted_;
  engine::Runtime<bool> dead_;
};

}  // namespace game
