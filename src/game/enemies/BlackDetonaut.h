// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <algorithm>
// The dark rival of the castle, fighting in two phases. While any other enemy (an object
// tagged "Enemy") is alive it only wanders by its turn weights. Once it is the last one
// it starts its tricks: it teleports to random free cells, raises a force field every
// other `forceFieldTime` seconds (blasts cannot hurt it then), lays bombs in series of four
// along its path each time the field goes up, and throws a cross of fire around itself
// after each teleport. It takes three hits, or two for the minor variant (`bodyType` Other).
//
// Who calls what:
//  - The level builder creates it from "Boss/BlackDetonaut" or "Boss/BlackDetonaut - Minor".
//  - Its vanishing state ends through BossTeleportEnd, which clears "isTeleporting".
//  - A host reports its tricks with ENEMY_INFO codes (kFireCrossCode, kTeleportCode,
//    kBombCode, kForceFieldCode) and each hit with ENEMY_DEATH; the client repeats them.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/enemies/ShieldedBoss.h"

namespace game {

class BlackDetonaut : public engine::ComponentOf<BlackDetonaut, ShieldedBoss> {
 public:
  BlackDetonaut() { life = 3; }

  /// ENEMY_INFO direction codes of its tricks, after the fire cross (kFireCrossCode, 5).
  static constexpr int kTeleportCode = 6;    ///< teleport started; the position is the target cell
  static constexpr int kBombCode = 7;        ///< bomb laid at the position
  static constexpr int kForceFieldCode = 8;  ///< force field raised after a teleport
  static constexpr int kSeriesLength = 4;

  /// The bomb it lays, and the reach given to each.
  engine::ObjectRef bomb;
  int bombRange = 2;
  /// Its live bombs.
  std::array<engine::ObjectRef, kSeriesLength> bombs;
  /// Bombs laid in the current series.
  int plantedBombs = 0;
  /// A series may go on.
  bool canSpawnBomb = false;
  /// No other enemy is left; set once, never cleared.
  bool isNoEnemy = false;
  /// A teleport is in progress.
  bool hasTeleport = false;
  /// The teleport target cell (its lower-left corner).
  engine::Vec2 randomPos;
  /// Clock since the boss reappeared.
  float countTime3 = 0.0f;

  void ChangeDirection() override;
  /// The chance of a teleport (not on a client), then the reappearance once it has vanished.
  void Teleport() override;
  /// One frame of the field cycle (once alone).
  void FireForceAnimation();
  /// A bomb on `position`, unless one of its bombs lies there or all four are live.
  void PlantTheBomb(engine::Vec2 position);
  void ChangeAnimInDirection();
  void DestroyGameObject() override;
  int hitsLeft() const override { return isDead() ? 0 : std::max(life, 0); }
  void setRemoteDate(MovementInfo info) override;
  const char* kindName() const override { return "BlackDetonaut"; }

 protected:
  void bossStart() override;
  void hostFrame() override;
  void everyFrame() override;

 private:
  void startTeleport(engine::Vec2 target);
  void reappear();
  void raiseShield();
  bool anyOtherEnemy() const;

  engine::Runtime<bool> placedAtTarget_;
  engine::Runtime<bool> shieldedAtTarget_;
  engine::Runtime<bool> tracedEscort_;
};

}  // namespace game
