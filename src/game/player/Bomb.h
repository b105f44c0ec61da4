// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bomb: the heroes' (Player.PlantTheBomb), the battle bots' and the menu heroes'. It sits
// on one cell, counts down while the game is in play and explodes into a cross of blast
// pieces that stop before walls and blocks. From the explosion on, the bomb and its pieces
// are tagged "Explosion"; whatever they touch reacts on its own side (blocks break, heroes
// and enemies are hit, other bombs explode in a chain - that last one here).
//
// Who calls what:
//  - Planters instantiate the "Bomb" template, then set `explosionRange`, `walls` and, for a
//    remote-controlled bomb, `isControlBomb`, before the bomb starts.
//  - Player.ControlExplode and the menu heroes call BombExplosion(); battle bots call
//    CheckBattleMode() right after creating a bomb.
//  - The end-of-animation hook (AnimationEnd) removes the bomb when its "Explosion" state
//    has played once; the explosion animation of a menu bomb calls destroyButtons().
// The bomb writes '*' into the level grid while it lives and, when it goes, what the cell
// held before: '.' for a free cell, '+' for one that stays solid for the whole level.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneService.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec2.h"
#include "engine/physics/RayHit.h"
#include "engine/rx/Subscription.h"

namespace engine {
class Animator;
class Scene;
class BoxCollider;
class Collider;
class Body;
class Tilemap;
}  // namespace engine

namespace game {

class Bomb : public engine::ComponentOf<Bomb> {
 public:
  /// The cell centres the battle scene's bombs will blast: each bomb appends its run when
  /// laid and removes it when it goes. Held by the scene (a service), so a match starts
  /// with none. Main thread only.
  struct Danger : engine::SceneService {
    explicit Danger(engine::Scene&) {}
    std::vector<engine::Vec2> cells;
  };
  /// `scene`'s list of dangerous cells.
  static std::vector<engine::Vec2>& dangerousCells(engine::Scene& scene);

  engine::Animator* animator = nullptr;
  /// The bomb's one-cell outline; its world size is the length of one step of a blast arm.
  engine::BoxCollider* boxCollider = nullptr;
  engine::Body* rgb = nullptr;
  /// Result of the last blast-arm test.
  std::optional<engine::RayHit> hit;
  /// The level's walls; set by the planter (found through the "Grid" object otherwise).
  engine::ComponentRef<engine::Tilemap> walls;
  /// The menu object, in the menu scene only.
  engine::ObjectRef mainMenu;
  std::vector<engine::Animator*> childAnimator;
  /// Layers that stop a blast arm (template value).
  std::uint32_t whatIsDestructible = 0;
  /// Middle and end piece of a blast arm (template values).
  engine::ObjectRef partOfExplosion;
  engine::ObjectRef endOfExplosion;
  /// Countdown length in seconds (template value).
  float timeToExplode = 2.5f;
  std::int32_t explosionRange = 1;
  /// Player number of whoever laid the bomb (0: nobody's, a menu bomb); a battle names
  /// it as the one whose blast took a player.
  std::int32_t owner = 0;
  std::int32_t createdExplosions = 0;
  bool isControlBomb = false;
  bool isBattleStage = false;
  bool isGameplay = false;
  /// Free cells per arm, indexed by Directions UP 0, RIGHT 1, DOWN 2, LEFT 3.
  std::array<std::int32_t, 4> explosionRangeDirections{};
  float bombTimer = 0.0f;
  engine::Runtime<engine::rx::Subscription> gameplaySub;
  engine::Runtime<engine::rx::Subscription> pauseSub;
  /// A chain reaction has already been scheduled.
  bool destroy = false;
  /// What the level grid held on the bomb's cell before it: '+' for a cell that stays
  /// solid for the whole level (a boss level's portal cell, a boss's start cell), '.'
  /// otherwise. The bomb gives it back when it goes.
  char16_t cellUnderBomb = u'.';

  /// Delay between a blast touching a bomb and that bomb going off.
  static constexpr float kChainDelay = 0.03f;

  /// Explodes now: tag "Explosion", the pieces, the sound.
  void BombExplosion();
  /// Fills explosionRangeDirections with the free cells of each arm.
  void checkExplosionRange();
  /// Creates the blast pieces as children of the bomb.
  void createExplosion();
  void DestroyChildren();
  /// Restarts "Explosion" at time 0 on every piece and on the bomb, so they play together.
  void synchronizeAnimations();
  /// Registers the cells of the coming blast for the battle bots (battle scenes only).
  void CheckBattleMode();
  void SetDangerousPos();
  /// Menu scene: lets the menu drop its buttons when the menu hero's bomb goes off.
  void destroyButtons();

  /// Whether the bomb has exploded.
  bool hasExploded() const;
  /// The `owner` of the bomb that `blast` is, or whose piece it is; 0 for anything else.
  static std::int32_t ownerOf(const engine::GameObject& blast);

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerStay(engine::Collider& other) override;
  void onDestroy() override;

 private:
  void takeComponents();
  /// The entries SetDangerousPos added, in order, so that exactly they go again.
  engine::Runtime<std::vector<engine::Vec2>> dangerRun_;
  engine::Sequence chainReaction();
  bool sceneIsLive() const;
};

}  // namespace game
