// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bandaged teleporter of stage 4. It wanders by its turn weights and, at any decision,
// may vanish and show up on a random free cell of the level. After it shows up it flickers
// for `waitTimeAfterTeleport` seconds, standing still with its tag cleared, so touching it
// does not hurt a hero. Each hit moves it one colour on; it dies when its colour count
// reaches `life`: 4 hits, or 2 for the minor variant (`bodyType` Other).
//
// Who calls what:
//  - The level builder creates it from "Boss/WrapMan" or "Boss/WrapMan - Minor".
//  - Its vanishing state ends through BossTeleportEnd, which clears "isTeleporting".
//  - A host reports a teleport with ENEMY_INFO code kTeleportCode carrying the target cell,
//    and each hit with ENEMY_DEATH; the client vanishes and shows up the same way.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/enemies/BaseBoss.h"

namespace game {

class WrapMan : public engine::ComponentOf<WrapMan, BaseBoss> {
 public:
  WrapMan() { life = 4; }

  /// ENEMY_INFO direction code: a teleport started; the position is the target cell.
  static constexpr int kTeleportCode = 5;

  /// Flicker time after showing up, seconds.
  float waitTimeAfterTeleport = 3.0f;
  /// A teleport is in progress.
  bool hasTeleport = false;
  /// The target cell (its lower-left corner).
  engine::Vec2 randomPos;
  /// Time since showing up.
  float countTime2 = 0.0f;
  /// Which alpha the flicker shows next.
  bool isTransparent = false;
  int numberOfDirections = 0;

  void ChangeDirection() override;
  /// The chance of a teleport (not on a client), then the show-up once it has vanished.
  void Teleport() override;
  void ChangeAnimInDirection();
  void DestroyGameObject() override { hitToNextColour(); }
  void setRemoteDate(MovementInfo info) override;
  const char* kindName() const override { return "WrapMan"; }

 protected:
  void bossStart() override;
  void everyFrame() override;

 private:
  void startTeleport(engine::Vec2 target);
  void showUp();
};

}  // namespace game
