// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a breakable block hides (a power-up, the portal) comes out where the block stands,
// once, however many times its breaking is reported.
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

/// Creates a copy of `content` at `block`'s position and rotation unless `created` says it
/// was made already (then sets it). Nothing without content or outside a scene. Returns
/// the created object, or nullptr.
engine::GameObject* revealHiddenContent(const engine::Component& block, const engine::GameObject* content,
                                        bool& created);

/// A blast has broken `block`: with an animator its breaking state ("isDestroyed") plays
/// and the end-of-animation hook releases the content; without one there is no state to
/// wait for, so the content comes out (Block::CreateBoost) and the block goes at once.
template <class Block>
void startBreaking(Block& block, engine::Animator* animator) {
  if (animator) {
    animator->setBool("isDestroyed", true);
    return;
  }
  if (engine::Scene* s = block.scene()) {
    block.CreateBoost();
    s->destroy(block.gameObject());
  }
}

/// What the end-of-animation hook asks of a breaking block: if `block` is a `Block` whose
/// `content` is set, has it create that (Block::CreateBoost) and returns true; the hook
/// then removes the block at once.
template <class Block>
bool releaseHiddenContent(engine::GameObject& block, engine::ObjectRef Block::*content) {
  auto* self = block.getComponent<Block>();
  if (!self || !(self->*content)) return false;
  self->CreateBoost();
  return true;
}

}  // namespace game
