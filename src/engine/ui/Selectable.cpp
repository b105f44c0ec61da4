// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Selectable.h"

#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

bool Selectable::isInteractable() const { return interactable && isActiveAndEnabled(); }

bool Selectable::isSelected() const {
  auto* s = scene();
  if (!s) return false;
  auto* es = s->findService<EventSystem>();
  return es && es->selected() == this;
}

void Selectable::select() {
  if (auto* s = scene()) s->service<EventSystem>().setSelected(this);
}

// The order of the checks is the priority: a selected button that is also held down reports
// Pressed, and Disabled beats everything else.
SelectionState Selectable::state() const {
  if (!isInteractable()) return SelectionState::Disabled;
  if (isPressed()) return SelectionState::Pressed;
  if (isSelected()) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

// A named child that is missing, or has no Graphic, gives null rather than this object's own
// graphic; applyTint() then does nothing.
Graphic* Selectable::targetGraphic() const {
  if (targetGraphicChild.empty()) return gameObject().getComponent<Graphic>();
  auto* child = gameObject().find(targetGraphicChild);
  return child ? child->getComponent<Graphic>() : nullptr;
}

Selectable* Selectable::findSelectable(Vec2 direction) const {
  const ObjectRef* explicitRef = nullptr;
  if (direction.y > 0) explicitRef = &selectOnUp;
  if (direction.y < 0) explicitRef = &selectOnDown;
  if (direction.x < 0) explicitRef = &selectOnLeft;
  // The checks overwrite each other, so on a diagonal the horizontal neighbour is the one used.
  if (direction.x > 0) explicitRef = &selectOnRight;
  if (explicitRef) {
    // An explicit neighbour that is gone, in another scene or not interactable is passed over, and
    // the search by position below takes its place.
    if (auto* o = explicitRef->alive(); o && o->scene() == scene())
      if (auto* s = o->getComponent<Selectable>(); s && s->isInteractable()) return s;
  }
  auto* rt = gameObject().getComponent<UiPlacement>();
  auto* s = scene();
  if (!rt || !s) return nullptr;
  Vec2 from = rt->worldRect().center();
  Vec2 dir = direction.normalized();
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  s->forEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (auto* other : o.getComponents<Selectable>()) {
      if (other == this || !other->isInteractable()) continue;
      auto* ort = o.getComponent<UiPlacement>();
      if (!ort) continue;
      Vec2 d = ort->worldRect().center() - from;
      float along = d.x * dir.x + d.y * dir.y;
      // Drops candidates behind this one or exactly level with it, so moving right can't pick
      // something straight above.
      if (along <= 0.0f) continue;
      // Prefer what lies straight ahead: sideways distance counts double.
      float side = std::fabs(d.x * dir.y - d.y * dir.x);
      // A candidate 100 straight ahead scores 100, while one 60 ahead and 30 to the side scores 60
      // + 2 * 30 = 120, so the farther one wins.
      float score = along + 2.0f * side;
      if (score < bestScore) {
        bestScore = score;
        best = other;
      }
    }
  });
  return best;
}

void Selectable::onPointerDown(const PointerEvent&) {
  if (!isInteractable()) return;
  // A count rather than a flag, because several fingers can hold the same object; it stays pressed
  // until the last one lifts.
  ++pressCount_;
  applyTint();
}

void Selectable::onPointerUp(const PointerEvent&) {
  // A release can come without a counted press, when the object was not interactable at pointer
  // down or onDisable() has reset the count. The check keeps it from going negative.
  if (pressCount_ > 0) --pressCount_;
  applyTint();
}

// Hover, selection and interactable can change without a call to applyTint(), so the tint is
// worked out afresh here.
void Selectable::lateUpdate() { applyTint(); }

void Selectable::onDisable() {
  pressCount_ = 0;
  hovered_ = false;
  // scene() needs no check of its own, since isSelected() returns false without one.
  if (isSelected()) scene()->service<EventSystem>().setSelected(nullptr);
  applyTint();
}

void Selectable::applyTint() {
  auto* g = targetGraphic();
  if (!g) return;
  switch (state()) {
    case SelectionState::Normal:
      g->tint = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      g->tint = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      g->tint = colors.pressedColor;
      break;
    case SelectionState::Selected:
      g->tint = colors.selectedColor;
      break;
    case SelectionState::Disabled:
      g->tint = colors.disabledColor;
      break;
  }
}

}  // namespace engine
