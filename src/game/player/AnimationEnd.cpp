// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/AnimationEnd.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/player/Points.h"
#include "game/player/SceneLinks.h"

namespace game {

namespace {
// Handles the end of an object's animation by trying its cases in order and stopping at the first
// that applies: release of a block's content, reset of a flag, then removal. All but the first
// wait until the state has played through once. Score pop-ups and replacements come just before
// removal, while the object's position can still be read.
bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }
}  // namespace

std::shared_ptr<AnimationEnd> AnimationEnd::shared() {
  static const auto hook = std::make_shared<AnimationEnd>();
  return hook;
}

void AnimationEnd::onStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
  engine::GameObject& object = animator.gameObject();
  engine::Scene* scene = object.scene();
  // An object already destroyed is passed over, so a further update cannot show its score or call
  // replacements twice.
  if (!scene || object.isDestroyed()) return;

  // A breaking block that hides something makes way for it at once.
  if (object.tag == "Destructible Block" && links::releaseBlockContent(object, scene->name())) {
    scene->destroy(object);
    return;
  }

  // Updates seldom land on exactly 1.0, so any time from there on counts as played through.
  if (state.normalizedTime < 1.0f) return;

  // With the flag already false this case is skipped, and the finished state leads on to removal.
  if (has(object.name, "Bubble") && animator.hasParameter("isCreate") && animator.getBool("isCreate")) {
    animator.setBool("isCreate", false);
    return;
  }
  if (object.tag == "Boss" && animator.hasParameter("isTeleporting") && animator.getBool("isTeleporting")) {
    animator.setBool("isTeleporting", false);
    return;
  }
  // This object is kept whether or not its animator has the flag.
  if (object.name == "errorText") {
    if (animator.hasParameter("isWrongPassword")) animator.setBool("isWrongPassword", false);
    return;
  }

  const bool creature = object.tag == "Enemy" || object.tag == "Boss";
  // Creatures with "Fire" in their name show no score, but are still replaced in Survival and
  // removed.
  if (creature && !has(object.name, "Fire")) {
    if (auto popUp = links::scorePopUp(object)) {
      engine::GameObject& shown = scene->instantiate(*popUp->popUpTemplate, object.transform().position(),
                                                     object.transform().rotation());
      if (auto* points = shown.getComponent<Points>()) points->points = popUp->points;
    }
  }
  if (creature && scene->name() == "Survival")
    links::spawnSurvivalReplacements(object.transform().position());
  scene->destroy(object);
}

}  // namespace game
