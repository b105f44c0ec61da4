// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/SetPositionPanel.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiPlacement.h"
#include "game/persistence/Save.h"

namespace game {

namespace {

// Lets the player drag copies of the on-screen controls and stores each new place when the finger
// lifts. On enable the panel reads the options record, puts the controls at their stored places
// and gives each drag handle an `up` callback; on disable it takes the callbacks away. A handle
// moves its own control while acceptsMove() agrees, and release() passes the anchored position to
// the callback, which ends in store(). Arrow places go through a quarter turn in both directions.
engine::UiPlacement* rectOf(const engine::ObjectRef& ref) {
  auto* o = ref.get();
  return o ? o->getComponent<engine::UiPlacement>() : nullptr;
}

SavePosition* handleOf(engine::UiPlacement* rect) {
  return rect ? rect->gameObject().getComponent<SavePosition>() : nullptr;
}

// Rectangles that only share an edge intersect with zero width or height and do not count as
// overlapping.
bool overlaps(const engine::UiRect& a, const engine::UiRect& b) {
  const engine::UiRect i = a.intersect(b);
  return i.width > 0.0f && i.height > 0.0f;
}

}  // namespace

// Undoes the turn made in onEnable(). An arrow dropped at (3, 5) is stored as (5, -3), and
// onEnable() places it at (-(-3), 5), which is (3, 5) again. Change one and the other must follow,
// or the arrows jump each time the editor opens.
engine::Vec2 SetPositionPanel::storedArrowPlace(engine::Vec2 anchored) { return {anchored.y, -anchored.x}; }

void SetPositionPanel::onEnable() {
  optionsSave = Save::getOptionsSave();
  const bool arrows = optionsSave.controllerType == ControllerType::BUTTONS;
  if (auto* group = buttons.get()) group->setActive(arrows);
  if (auto* ring = joystick_border.get()) ring->setActive(!arrows);
  // Rebuilt on each enable, so reopening does not append the arrows twice. A child without a
  // placement leaves a null entry, which keeps the indices of the others in step.
  arrowsRect.clear();
  if (auto* group = buttons.get())
    for (auto& arrow : group->children()) arrowsRect.push_back(arrow->getComponent<engine::UiPlacement>());
  joystickRect = rectOf(joystick_border);
  bombRect = rectOf(bomb);
  explodeRect = rectOf(explode);
  if (joystickRect) joystickRect->setAnchoredPosition(optionsSave.joystick);
  if (bombRect) bombRect->setAnchoredPosition(optionsSave.bomb);
  if (explodeRect) explodeRect->setAnchoredPosition(optionsSave.fire);
  // Up, right, down, left: the group's children must come in this order, because places and
  // handlers are matched to them by index alone.
  const std::array<engine::Vec2, 4> places{optionsSave.upBtn, optionsSave.rightBtn, optionsSave.downBtn,
                                           optionsSave.leftBtn};
  for (std::size_t k = 0; k < arrowsRect.size() && k < places.size(); ++k)
    if (arrowsRect[k]) arrowsRect[k]->setAnchoredPosition({-places[k].y, places[k].x});

  auto attach = [](engine::UiPlacement* rect, std::function<void(engine::Vec2)> handler) {
    // Does nothing for a control that is missing or has no SavePosition.
    if (auto* h = handleOf(rect)) *h->up = std::move(handler);
  };
  attach(explodeRect, [this](engine::Vec2 p) { onExplode(p); });
  attach(bombRect, [this](engine::Vec2 p) { onBomb(p); });
  attach(joystickRect, [this](engine::Vec2 p) { onJoystick(p); });
  using Member = void (SetPositionPanel::*)(engine::Vec2);
  const std::array<Member, 4> arrowHandlers{&SetPositionPanel::upBtn, &SetPositionPanel::rightBtn,
                                            &SetPositionPanel::downBtn, &SetPositionPanel::leftBtn};
  for (std::size_t k = 0; k < arrowsRect.size() && k < arrowHandlers.size(); ++k) {
    const Member m = arrowHandlers[k];
    attach(arrowsRect[k], [this, m](engine::Vec2 p) { (this->*m)(p); });
  }
}

void SetPositionPanel::onDisable() {
  // The callbacks capture this panel, so they are dropped when it is hidden.
  for (engine::UiPlacement* rect : {explodeRect, bombRect, joystickRect})
    if (auto* h = handleOf(rect)) *h->up = nullptr;
  for (auto* rect : arrowsRect)
    if (auto* h = handleOf(rect)) *h->up = nullptr;
}

void SetPositionPanel::close() { gameObject().setActive(false); }

void SetPositionPanel::store(engine::Vec2 OptionsSave::*field, engine::Vec2 position) {
  // Fresh from the store, so a choice made on the options panel meanwhile is
  // kept.
  optionsSave = Save::getOptionsSave();
  optionsSave.*field = position;
  Save::setOptionsSave(optionsSave);
}

void SetPositionPanel::onExplode(engine::Vec2 p) { store(&OptionsSave::fire, p); }
void SetPositionPanel::onJoystick(engine::Vec2 p) { store(&OptionsSave::joystick, p); }
void SetPositionPanel::onBomb(engine::Vec2 p) { store(&OptionsSave::bomb, p); }
void SetPositionPanel::upBtn(engine::Vec2 p) { store(&OptionsSave::upBtn, storedArrowPlace(p)); }
void SetPositionPanel::rightBtn(engine::Vec2 p) { store(&OptionsSave::rightBtn, storedArrowPlace(p)); }
void SetPositionPanel::downBtn(engine::Vec2 p) { store(&OptionsSave::downBtn, storedArrowPlace(p)); }
void SetPositionPanel::leftBtn(engine::Vec2 p) { store(&OptionsSave::leftBtn, storedArrowPlace(p)); }

// ---- drag handle
// -----------------------------------------------------------------------------

void SavePosition::awake() { rect = gameObject().getComponent<engine::UiPlacement>(); }

bool SavePosition::acceptsMove(engine::Vec2 finger) const {
  if (!(finger.y > 0.0f && finger.y < static_cast<float>(engine::Screen::height()))) return false;
  // One horizontal edge is tested: the left one for a steering control, the right one for the
  // others.
  if (isSteeringControl ? !(finger.x > 0.0f) : !(finger.x < static_cast<float>(engine::Screen::width())))
    return false;
  // Without a placement or a scene there is nothing to compare with, so the screen limits alone
  // decide.
  if (!rect || !gameObject().scene()) return true;
  const engine::UiRect mine = rect->worldRect();
  for (auto* other : gameObject().scene()->findObjectsOfType<SavePosition>()) {
    if (other == this || !other->rect) continue;
    const engine::UiRect theirs = other->rect->worldRect();
    if (!overlaps(mine, theirs)) continue;
    // Touching another control: only a drag that leads away from it moves.
    const engine::Vec2 centre = theirs.center();
    // The first overlapping control found decides. With its centre at x = 100 and this one at x =
    // 80 on the same height, a finger at 70 moves it (30 > 20) and a finger at 90 does not (10 <
    // 20).
    return engine::Vec2::distance(finger, centre) > engine::Vec2::distance(mine.center(), centre);
  }
  return true;
}

void SavePosition::onDrag(const engine::PointerEvent& e) {
  if (!acceptsMove(e.position)) return;
  transform().setPosition(e.position);
}

void SavePosition::onPointerUp(const engine::PointerEvent&) { release(); }

void SavePosition::release() {
  // An empty `up`, as onDisable() leaves it, makes the release a no-op.
  if (*up && rect) (*up)(rect->anchoredPosition());
}

}  // namespace game
