/*
 * Turns anchors, pivot and sizeDelta into rectangles and keeps the anchored position in step with
 * the object's Transform. Nothing is laid out ahead of time: rect() syncs this object, then asks
 * the nearest RectTransform above for its size, and so on up to the root. The getters are const,
 * yet through sync() they may move the Transform. Methods that change the anchors sync first, so a
 * position set on the Transform is read against the old reference point, and sync again afterwards
 * to move the object.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

bool drivenByScreen(const GameObject& o) {
  auto* c = o.getComponent<Canvas>();
  return c && c->renderMode == CanvasRenderMode::ScreenSpace && c->isRootCanvas();
}
}  // namespace

RectTransform* RectTransform::parentRectTransform() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (auto* r = p->getComponent<RectTransform>()) return r;
  return nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

void RectTransform::awake() { sync(); }

// The result is in the parent's own space, whose origin is its pivot. For a parent 200 wide with a
// centred pivot, p.x is -100, so both anchors at 1 give x = 100. When the anchors differ, this
// object's pivot picks the point between them.
Vec2 RectTransform::anchorReference() const {
  auto* parent = parentRectTransform();
  if (!parent) return {};
  UiRect p = parent->rect();
  Vec2 ref = lerp(anchorMin, anchorMax, pivot);
  return {p.x + ref.x * p.width, p.y + ref.y * p.height};
}

void RectTransform::sync() const {
  auto& t = transform();
  if (drivenByScreen(gameObject())) {
    // A root screen canvas is the logical screen itself.
    auto self = const_cast<RectTransform*>(this);
    // Rewritten on each sync, so anchors, pivot or size set by hand on such a canvas do not last.
    self->anchorMin = self->anchorMax = self->pivot = {0.5f, 0.5f};
    self->sizeDelta = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Vec2 centre{Screen::width() / 2.0f, Screen::height() / 2.0f};
    if (t.localPosition() != centre) t.setLocalPosition(centre);
    anchoredPosition_ = centre;
    lastLocal_ = centre;
    synced_ = true;
    return;
  }
  Vec2 ref = anchorReference();
  Vec2 local = t.localPosition();
  // A local position other than the last one written here was set from outside, so it is converted
  // into an anchored position. The first sync has nothing to compare with, and the anchored
  // position wins.
  if (synced_ && local != lastLocal_) anchoredPosition_ = local - ref;
  Vec2 wanted = ref + anchoredPosition_;
  if (wanted != local) t.setLocalPosition(wanted);
  lastLocal_ = wanted;
  synced_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
  sync();
  return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  sync();
  anchoredPosition_ = p;
  sync();
}

void RectTransform::setAnchor(Vec2 anchor, bool alsoPivot) {
  // Read before the anchors change, because the size depends on them: stretched over a 300 wide
  // parent with sizeDelta -20 it is 280, which then becomes the new sizeDelta.
  Vec2 s = size();
  sync();
  anchorMin = anchorMax = anchor;
  if (alsoPivot) pivot = anchor;
  sizeDelta = s;
  sync();
}

void RectTransform::stretchToParent() {
  sync();
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {0, 0};
  anchoredPosition_ = {0, 0};
  sync();
}

void RectTransform::setSize(Vec2 s) {
  Vec2 parentSize{};
  if (auto* parent = parentRectTransform()) parentSize = parent->size();
  // The inverse of rect(): a width of 380 in a 400 wide parent with anchors at 0 and 1 gives
  // sizeDelta -20.
  sizeDelta = {s.x - parentSize.x * (anchorMax.x - anchorMin.x),
               s.y - parentSize.y * (anchorMax.y - anchorMin.y)};
  sync();
}

UiRect RectTransform::rect() const {
  sync();
  Vec2 parentSize{};
  if (auto* parent = parentRectTransform()) parentSize = parent->size();
  float w = std::max(0.0f, parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x);
  float h = std::max(0.0f, parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y);
  return {-pivot.x * w, -pivot.y * h, w, h};
}

UiRect RectTransform::worldRect() const {
  UiRect r = rect();
  auto& t = transform();
  // All four corners are needed, since under rotation any of them can be the outermost.
  Vec2 corners[4] = {t.transformPoint(r.min()), t.transformPoint({r.x + r.width, r.y}),
                     t.transformPoint({r.x, r.y + r.height}), t.transformPoint(r.max())};
  Vec2 lo = corners[0], hi = corners[0];
  for (auto& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
