/*
 * Lays the touch controls out from the saved options, passes pointer events to the joystick or the
 * arrows, and fades the controls in on a touch and out again after a while. findChildren() fills
 * the references the other methods use; start() then reads the options and layOut() applies them.
 * From there update() drives the fading through the flags `showen` and `hidden`. Both fades change
 * the same `alfa`, so one is stopped before the other starts. In the menu, start() only picks the
 * visible groups and places the bomb button, and update() returns at once.
 */
#include "game/player/controlShowingButton.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/persistence/Save.h"
#include "game/player/Player.h"
#include "game/player/ScreenArrowsControler.h"
#include "game/player/joyStickControler.h"

namespace game {

namespace {

engine::UiImage* imageOf(const engine::ObjectRef& ref) {
  engine::GameObject* o = ref.get();
  return o ? o->getComponent<engine::UiImage>() : nullptr;
}

engine::RectTransform* rectOf(const engine::ObjectRef& ref) {
  engine::GameObject* o = ref.get();
  return o ? o->getComponent<engine::RectTransform>() : nullptr;
}

void setActive(const engine::ObjectRef& ref, bool value) {
  if (engine::GameObject* o = ref.get()) o->setActive(value);
}

bool isShown(const engine::ObjectRef& ref) {
  engine::GameObject* o = ref.get();
  return o && o->activeInHierarchy();
}

}  // namespace

// Turns the stored place a quarter turn counter-clockwise: a stored (50, 0) becomes (0, 50), so
// what was stored to the right ends up above the centre.
engine::Vec2 controlShowingButton::arrowPlace(engine::Vec2 stored) { return {-stored.y, stored.x}; }

void controlShowingButton::findChildren() {
  engine::GameObject& self = gameObject();
  auto child = [&self](engine::ObjectRef& ref, std::string_view path) {
    // A reference that already points to an object is kept; only missing ones are looked up by
    // path.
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
  if (engine::GameObject* k = joystick.get()) joystickObj = k->getComponent<joyStickControler>();
  // Cleared first so that a repeated call does not list the arrows twice. Both lists follow the
  // child order and may hold null for a child without the component, which keeps the indices in
  // step with the children.
  arrowsRect.clear();
  arrowsImages.clear();
  if (engine::GameObject* group = buttons.get()) {
    for (auto& arrow : group->children()) {
      arrowsRect.push_back(arrow->getComponent<engine::RectTransform>());
      arrowsImages.push_back(arrow->getComponent<engine::UiImage>());
    }
  }
}

void controlShowingButton::awake() { findChildren(); }

bool controlShowingButton::joystickMode() const {
  // False in the menu whatever the options say, so pointer events there go to the arrow code.
  return !isMenu && optionsSave.controllerType == ControllerType::JOYSTIC;
}

engine::Vec2 controlShowingButton::ringCentre() const {
  engine::GameObject* ring = joystick_border.get();
  return ring ? ring->transform().position() : engine::Vec2{};
}

void controlShowingButton::start() {
  if (isMenu) {
    setActive(joystick_border, false);
    setActive(buttons, false);
    setActive(menuButtons, true);
    // The menu works with default options rather than the saved ones, so its bomb button does not
    // move with the player's own layout.
    optionsSave = OptionsSave{};
    if (auto* r = rectOf(bomb)) r->setAnchoredPosition(optionsSave.bomb);
    return;
  }
  setActive(menuButtons, false);
  setActive(explode, false);
  optionsSave = Save::getOptionsSave();
  layOut();
  // The controls start out invisible; the first touch seen by update() fades them in.
  setFadedAlpha(0.0f);
  setArrowsAlpha(0.0f);
}

void controlShowingButton::layOut() {
  const bool arrows = optionsSave.controllerType == ControllerType::BUTTONS;
  setActive(buttons, arrows);
  setActive(joystick_border, !arrows);
  // Brings the radius from layout units to the layer's real scale: at a scale of 0.667 the knob
  // may travel 0.667 x kJoystickRadius.
  if (joystickObj) joystickObj->promien = transform().lossyScale().x * kJoystickRadius;
  if (auto* r = rectOf(joystick_border)) r->setAnchoredPosition(optionsSave.joystic);
  // Must follow the placing of the ring above, since ringCentre() reads where the ring stands now.
  if (joystickObj) joystickObj->recenter(ringCentre());
  if (auto* r = rectOf(bomb)) r->setAnchoredPosition(optionsSave.bomb);
  if (auto* r = rectOf(explode)) r->setAnchoredPosition(optionsSave.fire);
  const std::array<engine::Vec2, 4> places = {optionsSave.upBtn, optionsSave.rightBtn, optionsSave.downBtn,
                                              optionsSave.leftBtn};
  for (std::size_t i = 0; i < arrowsRect.size() && i < places.size(); ++i)
    if (arrowsRect[i]) arrowsRect[i]->setAnchoredPosition(arrowPlace(places[i]));
}

void controlShowingButton::onEnable() {
  if (engine::GameObject* k = joystick.get()) joystickObj = k->getComponent<joyStickControler>();
  if (joystickObj && joystick_border.get()) joystickObj->recenter(ringCentre());
}

void controlShowingButton::setFadedAlpha(float value) {
  for (engine::UiImage* image : {joystick_borderImage, joystickImage, bombImage, explodeImage})
    if (image) image->color.a = value;
}

void controlShowingButton::setArrowsAlpha(float value) {
  for (engine::UiImage* image : arrowsImages)
    if (image) image->color.a = value;
}

// ---- pointers -----------------------------------------------------------------------

void controlShowingButton::onPointerDown(const engine::PointerEvent& e) {
  // The first finger owns the joystick until it is lifted; -1 means that no finger does. Further
  // fingers are ignored, so they cannot pull the centre away.
  if (!joystickMode() || leftTouchId != -1 || !joystickObj) return;
  leftTouchId = e.pointerId;
  engine::Vec2 centre = ringCentre();
  if (optionsSave.isDynamic) {
    // The ring stays where the finger put it: on release the knob returns to the ring's current
    // centre, not to the stored place.
    if (engine::GameObject* ring = joystick_border.get()) ring->transform().setPosition(e.position);
    centre = e.position;
  }
  joystickObj->setCenter(centre);
}

void controlShowingButton::onDrag(const engine::PointerEvent& e) {
  if (joystickMode()) {
    if (e.pointerId == leftTouchId && joystickObj && isShown(joystick_border)) joystickObj->drag(e.position);
    return;
  }
  ScreenArrowsControler::dragOver(e.position);
}

void controlShowingButton::onPointerUp(const engine::PointerEvent& e) {
  if (joystickMode()) {
    // Lifting any other finger must not stop the hero while the steering finger is still down.
    if (e.pointerId != leftTouchId) return;
    if (joystickObj) joystickObj->release(ringCentre());
    leftTouchId = -1;
    return;
  }
  ScreenArrowsControler::releaseAll();
}

// ---- fading and the fire button --------------------------------------------------------

void controlShowingButton::stop(engine::SequenceHandle& handle) {
  if (handle.valid() && scene()) scene()->sequences().stop(handle);
  // The handle is reset even when there was nothing to stop, so it never keeps referring to an
  // earlier run.
  handle = {};
}

bool controlShowingButton::isOnLayer(engine::Vec2 screenPoint) const {
  engine::Scene* s = scene();
  if (!s) return false;
  // Climbs from the object that was hit towards the root, so a touch on a child such as the bomb
  // button counts as one on the layer.
  for (engine::GameObject* o = s->service<engine::EventSystem>().raycast(screenPoint); o; o = o->parent())
    if (o == &gameObject()) return true;
  return false;
}

bool controlShowingButton::touchedNow() {
  // Only a finger that went down on the controls themselves counts: a click on a
  // panel over the level (the pause pop-up's Continue, the shop), or a press held
  // from before the controls were shown, does not call them up.
  bool touched = false;
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch t = engine::Input::getTouch(i);
    auto& own = *ownTouches_;
    // A finger is judged once, when it goes down, and then remembered by its id; it still counts
    // after sliding off the controls, until it ends.
    if (t.phase == engine::TouchPhase::Began && isOnLayer(t.position)) own.insert(t.fingerId);
    if (!own.contains(t.fingerId)) continue;
    if (t.phase == engine::TouchPhase::Ended)
      own.erase(t.fingerId);
    else
      touched = true;
  }
  return touched;
}

// Fingers lifted while the component is disabled would not be seen by touchedNow(), so a
// remembered one could count as held later on.
void controlShowingButton::onDisable() { ownTouches_->clear(); }

void controlShowingButton::update() {
  if (isMenu) return;
  const bool touched = touchedNow();

  if (touched) {
    // While a finger stays down the timer is restarted every frame, so the countdown really begins
    // when the last finger is lifted.
    if (showen) {
      stop(timerRun_);
      timerRun_ = startSequence(showTimer());
    } else {
      hidden = false;
      showen = true;
      stop(fadeOutRun_);
      stop(fadeInRun_);
      fadeInRun_ = startSequence(fadeIn());
    }
  } else if (!showen && !hidden) {
    hidden = true;
    stop(fadeInRun_);
    fadeOutRun_ = startSequence(fadeOut());
  }
  lookForMainPlayer();
}

engine::Sequence controlShowingButton::fadeIn() {
  setArrowsAlpha(0.5f);
  // Goes on from the current `alfa`, so a touch during a fade-out brightens the controls from
  // where they are. From 0 it takes 13 steps of 0.04 and ends at 0.52, after roughly half a
  // second.
  while (alfa <= 0.5f) {
    alfa += 0.04f;
    setFadedAlpha(alfa);
    co_await engine::waitSeconds(0.04f);
  }
  // update() may already have started a timer during the fade; it is replaced, so the full showing
  // time counts from the end of the fade.
  stop(timerRun_);
  timerRun_ = startSequence(showTimer());
}

engine::Sequence controlShowingButton::showTimer() {
  co_await engine::waitSeconds(kShowSeconds);
  // Only clears the flag; the next update() without a touch starts the fade-out.
  showen = false;
}

engine::Sequence controlShowingButton::fadeOut() {
  setArrowsAlpha(0.0f);
  while (alfa >= 0.0f) {
    alfa -= 0.02f;
    // The last step can take `alfa` below 0, so the value given to the images is clamped.
    setFadedAlpha(std::max(alfa, 0.0f));
    co_await engine::waitSeconds(0.02f);
  }
}

void controlShowingButton::lookForMainPlayer() {
  engine::Scene* s = scene();
  if (!s) return;
  const std::string& name = s->name();
  // The tag search runs only while no living hero is known, and only in scenes whose name contains
  // "Stage" or is exactly "Survival"; elsewhere the fire button is not switched on from here.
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
  // The button is only ever switched on here: once it is active, a later loss of `isBombControl`
  // does not hide it.
  if (fire && !fire->activeSelf() && hero) {
    auto* p = hero->getComponent<Player>();
    if (p && p->isBombControl) fire->setActive(true);
  }
}

}  // namespace game
