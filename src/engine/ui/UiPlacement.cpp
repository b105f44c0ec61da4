// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/UiPlacement.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
// Keeps a UI object's anchors, its Transform and its cached rectangle in step, working from the
// parent chain downwards. Reading or setting a position or size opens a LayoutPass and calls
// sync(), which climbs through settledParent() to the topmost placement and settles each one on
// the way back down. A rectangle carries a revision that moves when its value does, so a child
// notices a changed parent by comparing two numbers. sync(), settledParent() and settledRect()
// need an open pass, because pass number 0 is also what a fresh cache holds.
Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

/// The open pass (0: none) and the last pass handed out.
thread_local std::uint64_t tPass = 0;
thread_local std::uint64_t tPassCount = 0;
std::atomic<std::uint64_t> gRevisions{0};
}  // namespace

UiPlacement::LayoutPass::LayoutPass() : owner_(tPass == 0) {
  // Counting up before use makes the first pass 1, so no open pass matches the 0 of a cache that
  // was never settled.
  if (owner_) tPass = ++tPassCount;
}

UiPlacement::LayoutPass::~LayoutPass() {
  if (owner_) tPass = 0;
}

bool UiPlacement::layoutChanged() const {
  // Compares this object's own fields only; a change in the parent's rectangle is not reported
  // here but found by settledRect().
  const Cache& c = *cache_;
  return !c.valid || c.anchorMin != anchorMin || c.anchorMax != anchorMax || c.pivot != pivot ||
         c.sizeDelta != sizeDelta;
}

UiPlacement* UiPlacement::parentUiPlacement() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (auto* r = p->getComponent<UiPlacement>()) return r;
  return nullptr;
}

Canvas* UiPlacement::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

void UiPlacement::awake() {
  LayoutPass pass;
  sync();
}

const UiPlacement* UiPlacement::settledParent() const {
  Cache& c = *cache_;
  if (c.pass == tPass) return c.parent;
  c.pass = tPass;
  c.parent = parentUiPlacement();
  if (c.parent) {
    c.parent->sync();
    // For a screen-driven canvas sync() returns before computing the rectangle, so it is asked for
    // here; for other parents this is a cache hit.
    c.parent->settledRect();
  }
  return c.parent;
}

const UiRect& UiPlacement::settledRect() const {
  const UiPlacement* parent = settledParent();
  Cache& c = *cache_;
  // The parent pointer alone would not show that the parent was resized; its revision does.
  const std::uint64_t parentRevision = parent ? parent->cache_->revision : 0;
  if (c.valid && c.computedParent == parent && c.parentRevision == parentRevision &&
      c.anchorMin == anchorMin && c.anchorMax == anchorMax && c.pivot == pivot && c.sizeDelta == sizeDelta)
    return c.rect;
  Vec2 parentSize = parent ? parent->cache_->rect.size() : Vec2{};
  // With a parent 200 wide, anchors 0 to 1 and sizeDelta -20, the width is 180, and a pivot of 0.5
  // puts the left edge at -90. Larger negative deltas stop at zero.
  float w = std::max(0.0f, parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x);
  float h = std::max(0.0f, parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y);
  UiRect r{-pivot.x * w, -pivot.y * h, w, h};
  c.valid = true;
  c.computedParent = parent;
  c.parentRevision = parentRevision;
  c.anchorMin = anchorMin;
  c.anchorMax = anchorMax;
  c.pivot = pivot;
  c.sizeDelta = sizeDelta;
  if (r != c.rect) {
    c.rect = r;
    // Adding 1 keeps 0 for rectangles that never changed from the empty one.
    c.revision = gRevisions.fetch_add(1, std::memory_order_relaxed) + 1;
  }
  return c.rect;
}

bool UiPlacement::drivenByScreen() const {
  // Whether the object holds a root canvas changes only with the tree: looked for again
  // only after objects or components came, went or were switched.
  Cache& c = *cache_;
  if (c.canvasRevision != GameObject::hierarchyRevision()) {
    c.canvasRevision = GameObject::hierarchyRevision();
    c.canvas = gameObject().getComponent<Canvas>();
    c.rootCanvas = c.canvas && c.canvas->isRootCanvas();
  }
  return c.canvas && c.rootCanvas && c.canvas->renderMode == CanvasRenderMode::ScreenSpace;
}

void UiPlacement::sync() const {
  auto& t = transform();
  if (drivenByScreen()) {
    // A root screen canvas is the logical screen itself.
    auto self = const_cast<UiPlacement*>(this);
    // These fields are rewritten at each sync, so values set by hand on such a canvas do not last;
    // neither does a position set on its Transform.
    self->anchorMin = self->anchorMax = self->pivot = {0.5f, 0.5f};
    self->sizeDelta = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Vec2 centre{Screen::width() / 2.0f, Screen::height() / 2.0f};
    if (t.localPosition() != centre) t.setLocalPosition(centre);
    anchoredPosition_ = centre;
    lastLocal_ = centre;
    synced_ = true;
    return;
  }
  Vec2 ref{};
  if (const UiPlacement* parent = settledParent()) {
    const UiRect& p = parent->cache_->rect;
    Vec2 at = lerp(anchorMin, anchorMax, pivot);
    ref = {p.x + at.x * p.width, p.y + at.y * p.height};
  }
  Vec2 local = t.localPosition();
  // With ref 50 and anchored 10 the Transform is left at 60; if play moves it to 80, anchored
  // becomes 30. When only the parent changed, local still equals lastLocal_, so anchored stays and
  // the Transform moves instead. Before the first sync the Transform's position is ignored.
  if (synced_ && local != lastLocal_) anchoredPosition_ = local - ref;
  Vec2 wanted = ref + anchoredPosition_;
  if (wanted != local) t.setLocalPosition(wanted);
  lastLocal_ = wanted;
  synced_ = true;
  // Children settled earlier in a pass read this rectangle as it is cached: keep it
  // in step with fields set just before a sync (a ScrollList placing its items).
  settledRect();
}

Vec2 UiPlacement::anchoredPosition() const {
  LayoutPass pass;
  sync();
  return anchoredPosition_;
}

void UiPlacement::setAnchoredPosition(Vec2 p) {
  LayoutPass pass;
  // Takes in any pending Transform move first; otherwise the second sync would see that move and
  // overwrite `p`.
  sync();
  anchoredPosition_ = p;
  sync();
}

void UiPlacement::setAnchor(Vec2 anchor, bool alsoPivot) {
  LayoutPass pass;
  // The size has to be read while the old anchors still hold. With both anchors equal the anchor
  // box is empty, so sizeDelta alone is the size.
  Vec2 s = size();
  sync();
  anchorMin = anchorMax = anchor;
  if (alsoPivot) pivot = anchor;
  sizeDelta = s;
  sync();
}

void UiPlacement::stretchToParent() {
  LayoutPass pass;
  sync();
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {0, 0};
  anchoredPosition_ = {0, 0};
  sync();
}

void UiPlacement::setSize(Vec2 s) {
  LayoutPass pass;
  Vec2 parentSize{};
  if (auto* parent = parentUiPlacement()) parentSize = parent->size();
  // In a parent 400 wide with anchors 0 to 1, a wanted width of 300 gives sizeDelta -100. Without
  // a parent the size goes in unchanged.
  sizeDelta = {s.x - parentSize.x * (anchorMax.x - anchorMin.x),
               s.y - parentSize.y * (anchorMax.y - anchorMin.y)};
  sync();
}

UiRect UiPlacement::rect() const {
  LayoutPass pass;
  sync();
  return settledRect();
}

UiRect UiPlacement::worldRect() const {
  LayoutPass pass;
  UiRect r = rect();
  auto& t = transform();
  // All four corners are needed: under rotation any of them can be the lowest or the highest.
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
