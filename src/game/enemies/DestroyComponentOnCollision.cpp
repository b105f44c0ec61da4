// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/DestroyComponentOnCollision.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Label.h"

namespace game {

// Fades a label out after an "Explosion" contact sets a flag, then removes the whole object; until
// that contact, update() does nothing.
void DestroyComponentOnCollision::start() {
  text_renderer = gameObject().getComponentInChildren<engine::Label>();
}

void DestroyComponentOnCollision::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag == "Explosion") isDestroying = true;
}

void DestroyComponentOnCollision::update() {
  if (!isDestroying) return;
  if (countTime > animationTime) {
    if (scene()) scene()->destroy(gameObject());
    return;
  }
  countTime += engine::Time::deltaTime();
  // With animationTime 2 and countTime 0.5 the opacity is 0.75; a zero duration skips the division
  // and gives 0.
  opacity = animationTime > 0.0f ? 1.0f - countTime / animationTime : 0.0f;
  if (opacity < 0.0f) opacity = 0.0f;
  if (text_renderer) text_renderer->color = {1.0f, 1.0f, 1.0f, opacity};
}

}  // namespace game
