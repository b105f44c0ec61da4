// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/ControlShowingButton.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"
#include "game/persistence/Save.h"
#include "game/player/JoystickController.h"
#include "game/player/Player.h"
#include "game/player/ScreenArrowsController.h"

namespace game {

namespace {

// Runs the on-screen controls from two inputs: pointer events steer the joystick or the arrows,
// while update() polls the touches to decide when the controls fade. awake() caches the children
// and their components, and start() then reads the options and lays the controls out through those
// caches. The flags shown and hidden choose the next fade, and a fade is stopped before the
// opposite one starts because both write alpha. In menu use start() ends early and update() does
// nothing.
engine::UiImage* imageOf(const engine::ObjectRef& ref) {
  engine::GameObject* o = ref.get();
  return o ? o->getComponent<engine::UiImage>() : nullptr;
}

engine::UiPlacement* rectOf(const engine::ObjectRef& ref) {
  engine::GameObject* o = ref.get();
  return o ? o->getComponent<engine::UiPlacement>() : nullptr;
}

void setActive(const engine::ObjectRef& ref, bool value) {
  if (engine::GameObject* o = ref.get()) o->setActive(value);
}

bool isShown(const engine::ObjectRef& ref) {
  engine::GameObject* o = ref.get();
  return o && o->activeInHierarchy();
}

}  // namespace

// For example, an arrow stored at (0, 100) is placed at (-100, 0).
engine::Vec2 ControlShowingButton::arrowPlace(engine::Vec2 stored) { return {-stored.y, stored.x}; }

void ControlShowingButton::findChildren() {
  engine::GameObject& self = gameObject();
  // A reference that was set beforehand is kept; the search by path only fills the unset ones.
  auto child = [&self](engine::ObjectRef& ref, std::string_view path) {
    if (!ref.get()) ref = self.find(path);
  };
  child(joystick_border, "Joystick Border");
  child(joystick, "Joystick Border/Joystick");
  child(bomb, "Bomb");
  child(explode, "Explode");
  child(buttons, "Buttons");
  child(menuButtons, "Menu Buttons");
  joystick_borderImage = imageOf(joystick_border);
  joystickImage = imageOf(joystick);
  bombImage = imageOf(bomb);
  explodeImage = imageOf(explode);
  if (engine::GameObject* k = joystick.get()) joystickObj = k->getComponent<JoystickController>();
  arrowsRect.clear();
  arrowsImages.clear();
  if (engine::GameObject* group = buttons.get()) {
    // An arrow lacking a component still adds its null entry, so the indices stay in step with the
    // order up, right, down, left that layOut relies on.
    for (auto& arrow : group->children()) {
      arrowsRect.push_back(arrow->getComponent<engine::UiPlacement>());
      arrowsImages.push_back(arrow->getComponent<engine::UiImage>());
    }
  }
}

void ControlShowingButton::awake() { findChildren(); }

// False in menu use, which sends drags and releases there down the arrows' path.
bool ControlShowingButton::joystickMode() const {
  return !isMenu && optionsSave.controllerType == ControllerType::JOYSTICK;
}

engine::Vec2 ControlShowingButton::ringCentre() const {
  engine::GameObject* ring = joystick_border.get();
  return ring ? ring->transform().position() : engine::Vec2{};
}

void ControlShowingButton::start() {
  if (isMenu) {
    setActive(joystick_border, false);
    setActive(buttons, false);
    setActive(menuButtons, true);
    // The menu uses the default options, so a layout the player has stored does not move its bomb
    // button.
    optionsSave = OptionsSave{};
    if (auto* r = rectOf(bomb)) r->setAnchoredPosition(optionsSave.bomb);
    return;
  }
  setActive(menuButtons, false);
  setActive(explode, false);
  optionsSave = Save::getOptionsSave();
  layOut();
  // Only the images turn transparent; the objects themselves stay active.
  setFadedAlpha(0.0f);
  setArrowsAlpha(0.0f);
}

void ControlShowingButton::layOut() {
  const bool arrows = optionsSave.controllerType == ControllerType::BUTTONS;
  setActive(buttons, arrows);
  setActive(joystick_border, !arrows);
  // The layout radius is scaled to world size: at a scale of 0.5 the 150 units become 75.
  if (joystickObj) joystickObj->radius = transform().worldScale().x * kJoystickRadius;
  if (auto* r = rectOf(joystick_border)) r->setAnchoredPosition(optionsSave.joystick);
  // Must follow the move of the ring above, since ringCentre() reads the ring's current position.
  if (joystickObj) joystickObj->recenter(ringCentre());
  if (auto* r = rectOf(bomb)) r->setAnchoredPosition(optionsSave.bomb);
  if (auto* r = rectOf(explode)) r->setAnchoredPosition(optionsSave.fire);
  const std::array<engine::Vec2, 4> places = {optionsSave.upBtn, optionsSave.rightBtn, optionsSave.downBtn,
                                              optionsSave.leftBtn};
  for (std::size_t i = 0; i < arrowsRect.size() && i < places.size(); ++i)
    if (arrowsRect[i]) arrowsRect[i]->setAnchoredPosition(arrowPlace(places[i]));
}

void ControlShowingButton::onEnable() {
  if (engine::GameObject* k = joystick.get()) joystickObj = k->getComponent<JoystickController>();
  // Puts the knob back in the middle of the ring each time the layer is enabled.
  if (joystickObj && joystick_border.get()) joystickObj->recenter(ringCentre());
}

void ControlShowingButton::setFadedAlpha(float value) {
  for (engine::UiImage* image : {joystick_borderImage, joystickImage, bombImage, explodeImage})
    if (image) image->color.a = value;
}

void ControlShowingButton::setArrowsAlpha(float value) {
  for (engine::UiImage* image : arrowsImages)
    if (image) image->color.a = value;
}

// ---- pointers -----------------------------------------------------------------------

void ControlShowingButton::onPointerDown(const engine::PointerEvent& e) {
  // While one finger drives the joystick, further fingers are ignored until that one is lifted.
  if (!joystickMode() || leftTouchId != -1 || !joystickObj) return;
  leftTouchId = e.pointerId;
  engine::Vec2 centre = ringCentre();
  // A dynamic ring jumps to the finger, so the touch point becomes the centre; a fixed ring keeps
  // its own centre.
  if (optionsSave.isDynamic) {
    if (engine::GameObject* ring = joystick_border.get()) ring->transform().setPosition(e.position);
    centre = e.position;
  }
  joystickObj->setCenter(centre);
}

void ControlShowingButton::onDrag(const engine::PointerEvent& e) {
  if (joystickMode()) {
    if (e.pointerId == leftTouchId && joystickObj && isShown(joystick_border)) joystickObj->drag(e.position);
    return;
  }
  ScreenArrowsController::dragOver(e.position);
}

void ControlShowingButton::onPointerUp(const engine::PointerEvent& e) {
  if (joystickMode()) {
    if (e.pointerId != leftTouchId) return;
    // The knob returns to where the ring stands now; a dynamic ring is not moved back here.
    if (joystickObj) joystickObj->release(ringCentre());
    leftTouchId = -1;
    return;
  }
  ScreenArrowsController::releaseAll();
}

// ---- fading and the fire button --------------------------------------------------------

void ControlShowingButton::stop(engine::SequenceHandle& handle) {
  if (handle.valid() && scene()) scene()->sequences().stop(handle);
  handle = {};
}

bool ControlShowingButton::isOnLayer(engine::Vec2 screenPoint) const {
  engine::Scene* s = scene();
  if (!s) return false;
  // Climbs from the object hit through its parents, so a touch on a child such as the bomb button
  // counts as one on the layer.
  for (engine::GameObject* o = s->service<engine::EventSystem>().raycast(screenPoint); o; o = o->parent())
    if (o == &gameObject()) return true;
  return false;
}

bool ControlShowingButton::touchedNow() {
  // Only a finger that went down on the controls themselves counts: a click on a
  // panel over the level (the pause pop-up's Continue, the shop), or a press held
  // from before the controls were shown, does not call them up.
  bool touched = false;
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch t = engine::Input::getTouch(i);
    auto& own = *ownTouches_;
    if (t.phase == engine::TouchPhase::Began && isOnLayer(t.position)) own.insert(t.fingerId);
    // Once accepted, a finger counts until it ends, even if it slides off the controls.
    if (!own.contains(t.fingerId)) continue;
    if (t.phase == engine::TouchPhase::Ended)
      own.erase(t.fingerId);
    else
      touched = true;
  }
  return touched;
}

// Touches are polled only in update(), so a finger lifted while the layer is disabled would
// otherwise stay in the set. One still held afterwards has to go down again to count.
void ControlShowingButton::onDisable() { ownTouches_->clear(); }

void ControlShowingButton::update() {
  if (isMenu) return;
  const bool touched = touchedNow();

  if (touched) {
    // A held finger restarts the timer every frame, so the countdown really begins when the last
    // finger is lifted.
    if (shown) {
      stop(timerRun_);
      timerRun_ = startSequence(showTimer());
    } else {
      hidden = false;
      shown = true;
      stop(fadeOutRun_);
      stop(fadeInRun_);
      fadeInRun_ = startSequence(fadeIn());
    }
  } else if (!shown && !hidden) {
    hidden = true;
    stop(fadeInRun_);
    fadeOutRun_ = startSequence(fadeOut());
  }
  lookForMainPlayer();
}

engine::Sequence ControlShowingButton::fadeIn() {
  setArrowsAlpha(0.5f);
  // Continues from the current alpha, so a fade-out cut short turns round without a jump. The last
  // step lands above 0.5, at 0.54 at the most. The arrows do not fade but switch to 0.5 straight
  // away.
  while (alpha <= 0.5f) {
    alpha += 0.04f;
    setFadedAlpha(alpha);
    co_await engine::waitSeconds(0.04f);
  }
  stop(timerRun_);
  timerRun_ = startSequence(showTimer());
}

engine::Sequence ControlShowingButton::showTimer() {
  co_await engine::waitSeconds(kShowSeconds);
  // Only clears the flag; the next update() without a touch starts the fade-out.
  shown = false;
}

engine::Sequence ControlShowingButton::fadeOut() {
  setArrowsAlpha(0.0f);
  while (alpha >= 0.0f) {
    alpha -= 0.02f;
    // The last step takes alpha below zero, so the images get the value cut off at 0. From 0.54
    // the fade needs about 27 steps of 0.02.
    setFadedAlpha(std::max(alpha, 0.0f));
    co_await engine::waitSeconds(0.02f);
  }
}

void ControlShowingButton::lookForMainPlayer() {
  engine::Scene* s = scene();
  if (!s) return;
  const std::string& name = s->name();
  // Looks for the hero only in level scenes, and again whenever the one found is gone.
  if (!mainPlayer.alive() && (name.find("Stage") != std::string::npos || name == "Survival")) {
    for (engine::GameObject* hero : s->findGameObjectsWithTag("Player")) {
      auto* p = hero->getComponent<Player>();
      if (p && p->isTheMainPlayer) {
        mainPlayer = hero;
        break;
      }
    }
  }
  engine::GameObject* fire = explode.get();
  engine::GameObject* hero = mainPlayer.alive();
  // The button is only ever switched on here; once it is active the hero is no longer asked.
  if (fire && !fire->activeSelf() && hero) {
    auto* p = hero->getComponent<Player>();
    if (p && p->isBombControl) fire->setActive(true);
  }
}

}  // namespace game
