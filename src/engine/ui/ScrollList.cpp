// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/ScrollList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

GameObject* ScrollList::content() const { return gameObject().findChild("Content"); }

void ScrollList::awake() {
  if (!content() && scene()) {
    auto& c = scene()->createObject("Content", &gameObject());
    c.addComponent<UiPlacement>().stretchToParent();
  }
  if (!gameObject().getComponent<UiPlacement>()) gameObject().addComponent<UiPlacement>();
}

// Has to skip the same items and add the same gaps as layout(), or the scroll range would not
// match what is placed. Two items of 50 with the default spacing and padding give 8 + 50 + 8 + 50
// + 8 = 124.
float ScrollList::contentHeight() const {
  auto* c = content();
  if (!c) return 0.0f;
  float h = padding;
  int shown = 0;
  for (auto& item : c->children()) {
    if (!item->activeSelf()) continue;
    auto* rt = item->getComponent<UiPlacement>();
    if (!rt) continue;
    h += (shown++ ? spacing : 0.0f) + rt->size().y;
  }
  return h + padding;
}

float ScrollList::maxScroll() const {
  auto* rt = gameObject().getComponent<UiPlacement>();
  float view = rt ? rt->size().y : 0.0f;
  return std::max(0.0f, contentHeight() - view);
}

void ScrollList::setScrollOffset(float offset) {
  offset_ = std::clamp(offset, 0.0f, maxScroll());
  layout();
}

void ScrollList::layout() {
  auto* c = content();
  if (!c) return;
  // Items may have been removed, hidden or resized since the offset was set, so the old value can
  // lie past the new end.
  offset_ = std::clamp(offset_, 0.0f, maxScroll());
  float y = padding;
  int shown = 0;
  for (auto& item : c->children()) {
    if (!item->activeSelf()) continue;
    auto* rt = item->getComponent<UiPlacement>();
    if (!rt) continue;
    if (shown++) y += spacing;
    // Read before the anchors change, as the height depends on them.
    float h = rt->size().y;
    rt->anchorMin = {0.0f, 1.0f};
    rt->anchorMax = {1.0f, 1.0f};
    rt->pivot = {0.5f, 1.0f};
    rt->sizeDelta = {-2.0f * padding, h};
    // y runs down from the top while canvas y runs up. With offset 24, the second of two 50 high
    // items has y = 66 and lands at -42.
    rt->setAnchoredPosition({0.0f, offset_ - y});
    y += h;
  }
}

void ScrollList::update() {
  float wheel = Input::mouseScrollDelta().y;
  if (wheel == 0.0f) return;
  auto* rt = gameObject().getComponent<UiPlacement>();
  if (!rt || !rt->worldRect().contains(Input::mousePosition())) return;
  // A positive wheel value lowers the offset, which moves back towards the top.
  setScrollOffset(offset_ - wheel * scrollSensitivity);
}

void ScrollList::onDrag(const PointerEvent& e) {
  // Content follows the finger: moving up shows what lies further down.
  float scale = transform().worldScale().y;
  // The drag is in screen units and the offset in canvas units: at scale 2, a drag of 30 scrolls
  // 15. A zero scale counts as 1 to avoid dividing by zero.
  setScrollOffset(offset_ + e.delta.y / (scale != 0.0f ? scale : 1.0f));
}

}  // namespace engine
