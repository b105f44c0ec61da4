// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/world/DestructibleBlock.h"

#include <array>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "game/grid/GameMap.h"
#include "game/persistence/Session.h"
#include "game/streams/GameEventStream.h"
#include "game/world/HiddenContent.h"

namespace game {

namespace {

// Gives a breakable block its look, breaks it when a blast arrives in line with it, and updates
// the level grid when it goes. start() swaps in the clips of the look and, for a hidden power-up,
// waits for the enemy count to reach zero. A blast sets `broken_` and starts the breaking
// animation; the content is released separately, through releaseContent(). onDestroy() reads
// `broken_` to tell a real break from a scene being unloaded.
constexpr std::array<std::string_view, DestructibleBlock::kSpriteTypeCount> kSpriteTypeNames{
    "Brick", "Tree", "Wood", "ForestTree", "MagmaStone", "CastleBlockI", "CastleBlockII", "CastleBlockIII"};

}  // namespace

// The enum value is the index into the name table, so the two must keep the same order: MagmaStone
// is 4 and names the fifth entry. A value outside 0 to 7 gives an empty name.
std::string_view DestructibleBlock::spriteTypeName(SpriteType type) {
  const auto i = static_cast<std::int32_t>(type);
  if (i < 0 || i >= kSpriteTypeCount) return {};
  return kSpriteTypeNames[static_cast<std::size_t>(i)];
}

void DestructibleBlock::start() {
  animator = gameObject().getComponent<engine::Animator>();
  // Needs `animator` from the line above; without it the swap returns early.
  SwapAnimations();
  engine::GameObject* content = boost.get();
  // Content with another tag, such as the portal, gets no subscription and so no hint.
  if (content && content->tag == "Boost") {
    *numbersOfEnemy = GameEventStream::getNumbersOfEnemyStream()
                          .filter([](const std::int32_t& count) { return count == 0; })
                          .subscribe([this](const std::int32_t&) {
                            // A count of zero is not enough by itself; the respawn flag must be
                            // set as well.
                            if (GameEventStream::haveMonstersBeenRespawned() && animator)
                              animator->setBool("isNoEnemy", true);
                          });
  }
}

void DestructibleBlock::SwapAnimations() {
  if (!animator || !animator->controller()) return;
  auto overrides = std::make_shared<engine::ClipOverrides>(animator->controller(),
                                                           std::string(spriteTypeName(spriteType)));
  const std::string folder = "Destructible Block/" + std::string(spriteTypeName(spriteType)) + "/";
  bool any = false;
  for (const auto& clip : animator->controller()->clips()) {
    if (!clip) continue;
    // A look that lacks a clip keeps the controller's own, rather than going blank.
    if (auto replacement = engine::AnimationClip::load(folder + clip->name)) {
      overrides->set(clip->name, replacement);
      any = true;
    }
  }
  // With no replacement found, the animator keeps its own controller.
  if (!any) return;
  clipOverrides = overrides;
  animator->setOverrideController(clipOverrides);
}

engine::GameObject* DestructibleBlock::CreateBoost() {
  return revealHiddenContent(*this, boost.get(), *boostCreated_);
}

bool DestructibleBlock::releaseContent(engine::GameObject& block) {
  return releaseHiddenContent(block, &DestructibleBlock::boost);
}

void DestructibleBlock::onTriggerStay(engine::Collider& other) {
  const engine::GameObject& o = other.gameObject();
  if (o.tag != "Explosion") return;
  const engine::Vec2 mine = transform().position();
  const engine::Vec2 theirs = o.transform().position();
  // A diagonal neighbour touches at a corner only: it must share the row or the column.
  if (theirs.x != mine.x && theirs.y != mine.y) return;
  breakBlock();
}

void DestructibleBlock::breakBlock() {
  // The trigger fires repeatedly while a blast overlaps the block; this lets only the first call
  // through.
  if (*broken_) return;
  *broken_ = true;
  const engine::Vec2 p = transform().position();
  engine::Trace::event("block_broken", {{"x", p.x}, {"y", p.y}});
  startBreaking(*this, animator);
}

void DestructibleBlock::onDestroy() {
  // The subscription's callback captures `this`, so it must end before the block does.
  numbersOfEnemy->dispose();
  // The cell is freed before the change is announced, so listeners that read the grid find it
  // open.
  GameMap::UpdateMap(transform().position(), u'.');
  // Only a block that broke changes the level; the end of a scene removes blocks too.
  if (*broken_ && Session::mode() != GameModeState::CLIENT_MULTIPLAYER)
    GameEventStream::setMapChangedStream();
}

}  // namespace game
