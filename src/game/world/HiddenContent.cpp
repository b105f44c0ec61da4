// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/world/HiddenContent.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace game {

// Copies the hidden object into the block's scene at most once. The caller's flag is set only when
// a copy is about to be made, so a call lacking content or scene leaves a later one free to
// succeed.
engine::GameObject* revealHiddenContent(const engine::Component& block, const engine::GameObject* content,
                                        bool& created) {
  engine::Scene* s = block.scene();
  if (!content || !s || created) return nullptr;
  created = true;
  return &s->instantiate(*content, block.transform().position(), block.transform().rotation());
}

}  // namespace game
