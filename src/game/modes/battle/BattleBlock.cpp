// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/battle/BattleBlock.h"

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "game/grid/GameMap.h"
#include "game/persistence/Session.h"
#include "game/streams/GameEventStream.h"

namespace game {

void BattleBlock::start() { animator = gameObject().getComponent<engine::Animator>(); }

// The flag is set before the copy is made, so the animation hook and the path without an animator
// can't both leave a power-up. Without a template or a scene it returns null and the flag stays
// unset.
engine::GameObject* BattleBlock::CreateBoost() {
  engine::GameObject* content = boost.get();
  engine::Scene* s = scene();
  if (!content || !s || *boostCreated_) return nullptr;
  *boostCreated_ = true;
  return &s->instantiate(*content, transform().position(), transform().rotation());
}

// True means that the block hides something, even if CreateBoost() had already made the copy and
// returned null this time.
bool BattleBlock::releaseContent(engine::GameObject& block) {
  auto* self = block.getComponent<BattleBlock>();
  if (!self || !self->boost) return false;
  self->CreateBoost();
  return true;
}

void BattleBlock::onTriggerStay(engine::Collider& other) {
  const engine::GameObject& o = other.gameObject();
  if (o.tag != "Explosion" || *broken_) return;
  const engine::Vec2 mine = transform().position();
  // For a block at (3, 5), a blast at (4, 5) shares y and breaks it, while one at (4, 6) shares
  // neither coordinate and is ignored.
  const engine::Vec2 theirs = o.transform().position();
  // A blast cell off the block's row and column touches it at a corner only.
  if (theirs.x != mine.x && theirs.y != mine.y) return;
  *broken_ = true;
  engine::Trace::event("block_broken", {{"x", mine.x}, {"y", mine.y}});
  if (animator) {
    animator->setBool("isDestroyed", true);
    return;
  }
  if (engine::Scene* s = scene()) {
    CreateBoost();
    s->destroy(gameObject());
  }
}

// The cell is emptied before the change is announced, so listeners find it free. A block removed
// without being broken, as when its scene is torn down, clears its cell silently, and a client
// never announces.
void BattleBlock::onDestroy() {
  GameMap::UpdateMap(transform().position(), u'.');
  if (*broken_ && Session::mode() != GameModeState::CLIENT_MULTIPLAYER)
    GameEventStream::setMapChangedStream();
}

}  // namespace game
