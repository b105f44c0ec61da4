// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/survival/SurvivalBrick.h"

#include <algorithm>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/grid/GameMap.h"
#include "game/streams/GameEventStream.h"
#include "game/world/HiddenContent.h"

namespace game {

// Fades a brick in while its glow fades out, and starts its breaking on the first contact with an
// explosion. Two flags guard what must happen once: the breaking and the creation of the hidden
// power-up. The broken flag also tells onDestroy whether to announce a changed map.
void SurvivalBrick::start() {
  if (!effect) effect = gameObject().findChild("effect");
  if (auto* e = effect.get()) e->setActive(true);
  setAlpha(1.0f);
  SwapAnimations();
}

void SurvivalBrick::SwapAnimations() {
  auto* animator = gameObject().getComponent<engine::Animator>();
  if (!animator) return;
  const std::string folder = "Menu Block/" + std::string(survivalBlockName(kind)) + "/";
  // Loading serves as the test that the look has a clip of that name; the override then goes by
  // the path.
  for (const auto& clip : animator->clips()) {
    // A look that lacks a clip keeps the controller's own, rather than going blank.
    if (clip && engine::AnimationClip::load(folder + clip->name))
      animator->overrideClip(clip->name, folder + clip->name);
  }
}

void SurvivalBrick::setAlpha(float alpha) {
  // Sets the whole colour, so any tint on the sprite goes back to white.
  if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>())
    sprite->color = engine::Color{1.0f, 1.0f, 1.0f, std::clamp(alpha, 0.0f, 1.0f)};
}

void SurvivalBrick::update() {
  if (!isCreating) return;
  engine::GameObject* glow = effect.get();
  if (glow) {
    if (auto* r = glow->getComponent<engine::SpriteRenderer>()) {
      const auto* own = gameObject().getComponent<engine::SpriteRenderer>();
      // The glow reaches half a unit beyond the brick's width: 1.5 for a brick 1 wide, which is
      // also the width assumed without a sprite.
      const float width = own && own->sprite ? own->sprite->worldSize().x : 1.0f;
      r->drawScale = {width + 0.5f, 1.0f};
      // The glow gives way as the brick appears.
      const float shown = animTime > 0.0f ? std::clamp(countTime / animTime, 0.0f, 1.0f) : 1.0f;
      // Starts at 0.6 and falls as the brick appears: 0.3 at half time, 0 at the end.
      r->color = engine::Color{1.0f, 0.97f, 0.85f, 0.6f * (1.0f - shown)};
    }
  }
  countTime += engine::Time::deltaTime();
  // A fade time of zero shows the brick at once and avoids dividing by zero.
  setAlpha(animTime > 0.0f ? countTime / animTime : 1.0f);
  if (countTime > animTime) {
    isCreating = false;
    setAlpha(1.0f);
    if (glow) glow->setActive(false);
  }
}

void SurvivalBrick::onTriggerStay(engine::Collider& other) {
  // Any blast touching the brick breaks it: unlike the campaign block, its row and column
  // are not compared.
  if (other.gameObject().tag != "Explosion" || *broken_) return;
  auto* animator = gameObject().getComponent<engine::Animator>();
  // The animator may already be in its breaking state without this component having set its own
  // flag.
  if (animator && animator->getBool("isDestroyed")) return;
  *broken_ = true;
  startBreaking(*this, animator);
}

engine::GameObject* SurvivalBrick::CreateBoost() {
  return revealHiddenContent(*this, powerUp.get(), *boostCreated_);
}

bool SurvivalBrick::releaseContent(engine::GameObject& block) {
  return releaseHiddenContent(block, &SurvivalBrick::powerUp);
}

void SurvivalBrick::onDestroy() {
  // The cell is given back however the brick goes, but the map-changed event is sent just for a
  // broken one, so clearing the scene doesn't raise it.
  GameMap::UpdateMap(transform().position(), u'.');
  if (*broken_) GameEventStream::setMapChangedStream();
}

}  // namespace game
