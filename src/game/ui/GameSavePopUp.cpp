// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/GameSavePopUp.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateHook.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"

namespace game {

namespace {

/// Each phase plays at the speed its multiplier asks for, moves the toast, and the last
/// phase removes it once it has played through.
class ToastPhaseHook : public engine::StateHook {
 public:
  // The hook stores a parameter name and no toast, so one instance in the shared controller can
  // serve every toast: the animator it works on is passed in with each update.
  explicit ToastPhaseHook(std::string multiplier) : multiplier_(std::move(multiplier)) {}

  void onStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override {
    const float speed = animator.getFloat(multiplier_);
    // A speed of zero would freeze the phase and the toast would never reach its removal, so
    // anything not positive plays at normal speed.
    animator.speed = speed > 0.0f ? speed : 1.0f;
    // Clamped for drawing only; the removal test below uses the raw time.
    const float progress = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    engine::GameObject& toast = animator.gameObject();
    if (auto* popUp = toast.getComponent<GameSavePopUp>()) popUp->showPhase(state.name, progress);
    // Removal waits for the full fade. The isDestroyed check keeps a further update from asking
    // for it twice.
    if (state.name == GameSavePopUp::kDisappearState && state.normalizedTime >= 1.0f && toast.scene() &&
        !toast.isDestroyed())
      toast.scene()->destroy(toast);
  }

 private:
  std::string multiplier_;
};

// Converts a duration into a speed for a one-second state: 500 ms gives 2, 2000 ms gives 0.5. Zero
// or a negative time gets 1000, the same as 1 ms, which avoids the division and passes the phase
// almost at once.
float multiplierOf(std::int32_t milliseconds) {
  return milliseconds > 0 ? 1000.0f / static_cast<float>(milliseconds) : 1000.0f;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> GameSavePopUp::controller() {
  static const std::shared_ptr<const engine::AnimatorController> shared = [] {
    auto c = std::make_shared<engine::AnimatorController>("Side PopUp");
    c->addFloat("transitionMultiplier", 1.0f);
    c->addFloat("displayMultiplier", 1.0f);
    c->addFloat("disappearMultiplier", 1.0f);
    // A state without a clip lasts one second per pass: the phases' time base.
    c->addState("Idle");
    c->addState(kTransitionState).addHook(std::make_shared<ToastPhaseHook>("transitionMultiplier"));
    c->addState(kDisplayState).addHook(std::make_shared<ToastPhaseHook>("displayMultiplier"));
    c->addState(kDisappearState).addHook(std::make_shared<ToastPhaseHook>("disappearMultiplier"));
    // Each phase hands over after one full pass. The last has no way out, since its hook destroys
    // the toast.
    c->addTransition(kTransitionState, kDisplayState).withExitTime(1.0f);
    c->addTransition(kDisplayState, kDisappearState).withExitTime(1.0f);
    // Idle has neither hook nor transition, so nothing moves until PlayAnimation starts the first
    // phase by name.
    c->setDefaultState("Idle");
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return shared;
}

void GameSavePopUp::PlayAnimation() {
  engine::Animator* a = animator.get();
  if (!a) return;
  // The speeds are set before play, so the first update of a phase already finds its own.
  a->setFloat("transitionMultiplier", multiplierOf(transitionTimeInMillisecond));
  a->setFloat("displayMultiplier", multiplierOf(displayTimeInMillisecond));
  a->setFloat("disappearMultiplier", multiplierOf(disappearTimeInMillisecond));
  if (auto* label = textUI.get()) label->text = text;
  a->play(kTransitionState);
}

void GameSavePopUp::showPhase(const std::string& state, float progress) {
  auto* rect = gameObject().getComponent<engine::UiPlacement>();
  // The resting place is taken at the first call rather than at creation, because the panel
  // positions the toast after cloning it. Later calls add the slide to this stored place, so
  // offsets don't pile up.
  if (rect && !placed_) {
    restX_ = rect->anchoredPosition().x;
    restY_ = rect->anchoredPosition().y;
    placed_ = true;
  }
  float alpha = 1.0f;
  float slide = 0.0f;
  if (state == kTransitionState) {
    // Ease out: fast at first, settling into place.
    const float eased = 1.0f - (1.0f - progress) * (1.0f - progress);
    // At progress 0.5 eased is 0.75: the toast is three quarters opaque and 15 units above its
    // place.
    alpha = eased;
    slide = (1.0f - eased) * kSlideDistance;
  } else if (state == kDisappearState) {
    alpha = 1.0f - progress;
  }
  if (rect) rect->setAnchoredPosition({restX_, restY_ + slide});
  // An opacity of 0.8 halfway through the fade-out becomes 0.4. References that no longer lead to
  // a graphic are skipped.
  for (auto& t : tints_)
    if (auto* g = dynamic_cast<engine::Graphic*>(t.graphic.get())) g->color.a = t.alpha * alpha;
}

void GameSavePopUp::start() {
  // References that are already set are kept; only missing ones are looked up.
  if (!animator) animator = gameObject().getComponent<engine::Animator>();
  if (!textUI)
    if (engine::GameObject* t = gameObject().findChild("Text")) textUI = t->getComponent<engine::Label>();
  if (!image)
    if (engine::GameObject* i = gameObject().findChild("Image")) image = i->getComponent<engine::UiImage>();
  // Remember every picture's own opacity so the fades scale it rather than replace it.
  for (auto* g : gameObject().getComponentsInChildren<engine::Graphic>(true)) {
    tints_.push_back({engine::ComponentRef<engine::Component>(g), g->color.a});
    // Hidden until the first showPhase call. The opacity has to be recorded before this line, or
    // zero would be remembered and the fades would have nothing to scale.
    g->color.a = 0.0f;
  }
  PlayAnimation();
}

}  // namespace game
