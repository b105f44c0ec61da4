// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The breakable block of a battle arena. It breaks when a blast piece reaches it along its
// row or its column and may hide a power-up, which takes its place.
//
// Who calls what:
//  - The arena builder creates blocks through PrefabTile::CreatePrefab, which hands the
//    hidden power-up in through setBoost() (in the scene "Battle" only); the client's
//    builder sets it from the host's MAP messages.
//  - While the breaking state plays, the end-of-animation hook asks releaseContent(): a
//    block hiding a power-up creates it and goes at once; one hiding nothing goes when
//    its breaking animation has played.
// Animation parameter: bool "isDestroyed".
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/grid/PrefabTile.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

class BattleBlock : public engine::ComponentOf<BattleBlock>, public TileBoostHolder {
 public:
  /// The power-up template hidden in the block, or none.
  engine::ObjectRef boost;
  engine::Animator* animator = nullptr;

  void setBoost(engine::GameObject* content) override { boost = content; }
  bool isBattleBlock() const override { return true; }

  /// Creates a copy of `boost` at the block's position and rotation (once).
  engine::GameObject* CreateBoost();
  /// What the end-of-animation hook asks of a breaking battle block: if `block` hides a
  /// power-up, creates it and returns true (the block is then removed at once).
  static bool releaseContent(engine::GameObject& block);
  bool isBroken() const { return *broken_; }

  void start() override;
  void onTriggerStay(engine::Collider& other) override;
  void onDestroy() override;

 private:
  engine::Runtime<bool> broken_;
  engine::Runtime<bool> boostCreated_;
};

}  // namespace game
