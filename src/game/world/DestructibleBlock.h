// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A breakable block of a campaign level. It stands in one cell, breaks when a blast piece
// reaches it along its row or column, and may hide a power-up or the portal, which takes
// its place when it breaks.
//
// Who calls what:
//  - The level builder creates blocks through PrefabTile::CreatePrefab, which hands the
//    hidden content in through setBoost() before the block starts; the client's builder
//    does the same for the blocks the host announces.
//  - While the breaking animation state plays, the end-of-animation hook (AnimationEnd)
//    releases the content (releaseContent / CreateBoost) and removes a block that hid
//    something at once; a block hiding nothing goes once the state has played.
// Animation parameters: bool "isDestroyed" (breaking), bool "isNoEnemy" (the hint that a
// power-up hides here, shown once the level's enemies are dead).
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/animation/ClipOverrides.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/rx/Subscription.h"
#include "game/grid/PrefabTile.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

class DestructibleBlock : public engine::ComponentOf<DestructibleBlock>, public TileBoostHolder {
 public:
  /// The block's look; the member names are the folders of its clips.
  enum class SpriteType : std::int32_t {
    Brick = 0,
    Tree = 1,
    Wood = 2,
    ForestTree = 3,
    MagmaStone = 4,
    CastleBlockI = 5,
    CastleBlockII = 6,
    CastleBlockIII = 7,
  };
  static constexpr int kSpriteTypeCount = 8;
  static std::string_view spriteTypeName(SpriteType type);

  /// Template of the hidden content: a power-up (tag "Boost"), the portal (tag "Finish")
  /// or none.
  engine::ObjectRef boost;
  /// Set per block template.
  SpriteType spriteType = SpriteType::Brick;
  engine::Animator* animator = nullptr;
  /// The block's controller with the clips of its look swapped in.
  std::shared_ptr<const engine::ClipOverrides> clipOverrides;
  /// Subscription to the enemy count (blocks that hide a power-up only).
  engine::Runtime<engine::rx::Subscription> numbersOfEnemy;

  void setBoost(engine::GameObject* content) override { boost = content; }

  /// Creates a copy of `boost` at the block's position and rotation; nothing when there is
  /// no content or it has been created already. Returns the created object.
  engine::GameObject* CreateBoost();
  /// Replaces every clip of the block's controller by "Destructible Block/<look>/<clip>",
  /// where such a clip is registered.
  void SwapAnimations();
  /// True once a blast has reached the block.
  bool isBroken() const { return *broken_; }

  /// What the end-of-animation hook asks of a breaking campaign block: if `block` hides
  /// something, creates it and returns true (the hook then removes the block at once).
  static bool releaseContent(engine::GameObject& block);

  void start() override;
  void onTriggerStay(engine::Collider& other) override;
  void onDestroy() override;

 private:
  void breakBlock();

  engine::Runtime<bool> broken_;
  engine::Runtime<bool> boostCreated_;
};

}  // namespace game
