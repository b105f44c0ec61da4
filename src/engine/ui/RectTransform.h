#pragma once
// Layout of a UI object inside its parent's rectangle, in canvas units.
//
// anchorMin/anchorMax pick a point or a box of the parent's rectangle (0 = left/bottom,
// 1 = right/top); sizeDelta is the size beyond the anchor box (the whole size when both
// anchors are equal); pivot is the point of this rectangle, in [0,1], that
// anchoredPosition places relative to the anchors and that scaling keeps still.
//
// The object's Transform holds the same position: its local position is the pivot
// relative to the parent's pivot, so Transform::position() of a screen-space UI
// object is its pivot in logical screen units. Either can be set; the other follows.
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform : public ComponentOf<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  /// Canvas units added to the anchor box's size.
  Vec2 sizeDelta{100.0f, 100.0f};

  /// Pivot relative to the anchor reference point, canvas units.
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  /// Both anchors at `anchor` (and the pivot too when `alsoPivot`), keeping sizeDelta as the size.
  void setAnchor(Vec2 anchor, bool alsoPivot = true);
  /// Anchors spanning the whole parent, with no margins.
  void stretchToParent();
  /// Sets sizeDelta so the rectangle has `size` with the current anchors.
  void setSize(Vec2 size);

  /// The rectangle in this object's own space, with the pivot as its origin.
  UiRect rect() const;
  /// Width and height in own canvas units (before any scale).
  Vec2 size() const { return rect().size(); }
  /// The rectangle through every Transform up the hierarchy: logical screen units for a
  /// screen-space canvas, world units for a world-space one. Rotation is ignored (the
  /// bounding box of the turned rectangle is returned).
  UiRect worldRect() const;

  /// Nearest RectTransform above this one, or nullptr.
  RectTransform* parentRectTransform() const;
  /// The canvas this object belongs to (itself included), or nullptr.
  Canvas* canvas() const;

  void awake() override;

 private:
  /// Brings anchoredPosition and the Transform's local position into agreement: a
  /// position set on the Transform since the last sync wins.
  void sync() const;
  Vec2 anchorReference() const;

  mutable Vec2 anchoredPosition_{};
  mutable Vec2 lastLocal_{};
  mutable bool synced_ = false;
};

}  // namespace engine
