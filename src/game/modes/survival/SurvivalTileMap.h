// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The survival arena builder: the component on the walls tile map of every arena tagged
// "Grid" in the scene "Survival". Only the arena the controller chose is active, so only
// its builder runs. On the first frame after the controller's choice it places the hero on
// the arena's "noRespBlock" marker and the first enemies on their tiles; during play it
// replaces every dead creature by two new ones (createEnemies) and places a brick hiding a
// power-up whenever the survival panel reports a score threshold (CreateBrick).
//
// Who calls what:
//  - SurvivalController sets its game's controllerStarted once it has chosen the arena.
//  - The end-of-animation hook calls createEnemies(pos) for a creature that has died.
//  - SurvivalStatistic calls CreateBrick() when the score reaches its next threshold; a
//    false answer (no free cell found this frame) keeps the threshold for the next frame.
//
// The progression (which kinds may spawn, the kill count) belongs to the game's scene, so
// every game starts afresh.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneService.h"
#include "engine/core/Vec2.h"

namespace engine {
class Tilemap;
}

namespace game {

class SurvivalTileMap : public engine::ComponentOf<SurvivalTileMap> {
 public:
  /// Enemy kinds are the templates "Survival Enemies/0" .. "Survival Enemies/13".
  static constexpr const char* kEnemyFolder = "Survival Enemies/";
  static constexpr std::int32_t kEnemyKinds = 14;
  /// Kills between two new kinds.
  static constexpr std::int32_t kKillsPerKind = 5;
  /// Replacements per death.
  static constexpr int kReplacements = 2;
  /// Power-ups up to this index may hide again and again; the others hide once.
  static constexpr std::int32_t kRepeatingPowerUps = 3;
  /// The index every game's first brick hides.
  static constexpr std::int32_t kFirstBrickPowerUp = 6;
  /// Below this score no brick hides the explosion pass.
  static constexpr std::int32_t kExplosionPassScore = 10000;
  /// Cells drawn per call of CreateBrick before it gives up for this frame.
  static constexpr int kBrickTriesPerFrame = 32;

  // ---- a survival game, held by its scene (a service): each game starts afresh ----
  struct Game : engine::SceneService {
    explicit Game(engine::Scene&) {}
    /// Kinds 0 .. hardestEnemy - 1 may spawn; at most kEnemyKinds.
    std::int32_t hardestEnemy = 1;
    /// Deaths counted in this game.
    std::int32_t killedEnemies = 0;
    /// The kill count at which the next kind joins.
    std::int32_t j = kKillsPerKind;
    /// The arena's tile maps, for spawning from the end-of-animation hook.
    engine::ComponentRef<engine::Tilemap> walls2;
    engine::ComponentRef<engine::Tilemap> ground2;
    /// The last enemy spawned.
    engine::ObjectRef enemy;
    /// The survival controller has started: the arena may be built.
    bool controllerStarted = false;
  };
  /// The running scene's game.
  static Game& game();

  // ---- set per arena ----
  /// The hero template.
  engine::ObjectRef player;
  /// The brick template (its look is the arena's).
  engine::ObjectRef brick;
  /// Power-up templates in kind order; see randBoost.
  std::vector<engine::ObjectRef> powerUps;
  /// Layers whose colliders keep a brick out of a cell.
  std::uint32_t whatToCollide = 0;

  // ---- working fields ----
  engine::ComponentRef<engine::Tilemap> walls;
  engine::ComponentRef<engine::Tilemap> ground;
  engine::ObjectRef statistic;
  /// The power-up index randBoost chose; -1 for none.
  std::int32_t rand = -1;
  /// The first brick of this game has been made.
  bool isFirstKill = false;
  std::int32_t powerUpsWithoutMultiplyRespawn = kRepeatingPowerUps;
  /// The arena has been built.
  bool isBuilt = false;

  /// Creates the hero on the "noRespBlock" marker and an enemy on every enemy tile, then
  /// removes those tiles; every other tile stays.
  void createTileMap();
  /// Places one brick on a random free cell: floor below, no wall, nothing of
  /// `whatToCollide` in it. False when no such cell was drawn in kBrickTriesPerFrame tries.
  bool CreateBrick();
  /// Chooses `rand`: uniform over `powerUps`, never the explosion pass below
  /// kExplosionPassScore; the first brick of the game always kFirstBrickPowerUp.
  void randBoost();
  /// Counts a death at `pos` (unlocking a kind every kKillsPerKind kills) and creates two
  /// enemies there of kinds drawn from those unlocked.
  static void createEnemies(engine::Vec2 pos);

  /// The cell test of CreateBrick, for the tests.
  bool isFreeForBrick(engine::Vec3i cell) const;

  void start() override;
  void update() override;

 private:
  void build();
};

}  // namespace game
