// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/PasswordPopUp.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/menus/MenuSceneLoad.h"
#include "game/persistence/DataStore.h"
#include "game/player/AnimationEnd.h"

namespace game {

namespace {
constexpr float kMessageSeconds = 3.0f;
}

std::shared_ptr<const engine::AnimatorController> PasswordPopUp::errorTextController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>("Wrong Password");
    c->addBool("isWrongPassword");
    c->addFloat("appearSpeed", 1.0f);
    c->addFloat("durationSpeed", 1.0f);
    c->addFloat("disappearSpeed", 1.0f);
    c->addState("Hidden");
    // A state without a clip lasts one second; at a third of the speed it takes
    // three.
    c->addState("WrongPassword", nullptr, 1.0f / kMessageSeconds).addHook(AnimationEnd::shared());
    c->addTransition("Hidden", "WrongPassword").whenTrue("isWrongPassword");
    c->addTransition("WrongPassword", "Hidden").whenFalse("isWrongPassword");
    return c;
  }();
  return controller;
}

std::string PasswordPopUp::text() const {
  auto* field = passwordInput.get();
  return field ? field->text() : std::string();
}

void PasswordPopUp::onEnable() {
  if (auto* controls = screenControls.get()) controls->setActive(false);
  if (auto* field = passwordInput.get()) {
    field->setText("");
    if (field->scene()) {
      engine::EventSystem::current().setSelected(field);
      field->activate();
    }
  }
}

void PasswordPopUp::play() {
  try {
    const StageData level = DataStore::getScene(text());
    engine::Trace::event("password_attempt", {{"accepted", true}});
    loadCampaignLevel(level.buildIndex);
  } catch (const PasswordNotFound&) {
    engine::Trace::event("password_attempt", {{"accepted", false}});
    playTextAnim(1.0f, 1.0f, 1.0f);
    // The field keeps the focus: the player mends the text and tries again without
    // a click.
    if (auto* field = passwordInput.get(); field && field->scene()) field->activate();
  }
}

void PasswordPopUp::playTextAnim(float appearTimeInSeconds, float durationTimeInSeconds,
                                 float disappearTimeInSeconds) {
  auto* animator = errorTextAnimator.get();
  if (!animator) return;
  animator->setFloat("appearSpeed", appearTimeInSeconds);
  animator->setFloat("durationSpeed", durationTimeInSeconds);
  animator->setFloat("disappearSpeed", disappearTimeInSeconds);
  animator->setBool("isWrongPassword", true);
}

void PasswordPopUp::close() {
  if (auto* field = passwordInput.get()) field->deactivate();
  gameObject().setActive(false);
  if (auto* controls = screenControls.get()) controls->setActive(true);
}

void PasswordPopUp::update() {
  // Enter in the field confirms; on a button it presses that button (the panel's
  // navigator does that, as it closes the panel on Escape).
  auto* field = passwordInput.get();
  const bool inField = field && engine::EventSystem::current().selected() == field;
  if (inField &&
      (engine::Input::getKeyDown(engine::Key::Enter) || engine::Input::getKeyDown(engine::Key::KeypadEnter)))
    *playPending_ = true;
}

void PasswordPopUp::lateUpdate() {
  // After every Update: the field has ended its edit on this Enter by now, so a
  // wrong try can give it the focus back for good.
  if (!*playPending_) return;
  *playPending_ = false;
  play();
}

void PasswordErrorText::lateUpdate() {
  auto* animator = gameObject().getComponent<engine::Animator>();
  auto* label = gameObject().getComponent<engine::Label>();
  if (!animator || !label) return;
  if (!animator->isInState("WrongPassword") || !animator->getBool("isWrongPassword")) {
    label->color.a = 0.0f;
    return;
  }
  const float appear = std::max(0.01f, animator->getFloat("appearSpeed"));
  const float hold = std::max(0.0f, animator->getFloat("durationSpeed"));
  const float vanish = std::max(0.01f, animator->getFloat("disappearSpeed"));
  const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f) * (appear + hold + vanish);
  float alpha = 1.0f;
  if (t < appear)
    alpha = t / appear;
  else if (t > appear + hold)
    alpha = 1.0f - (t - appear - hold) / vanish;
  label->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace game
