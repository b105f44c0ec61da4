// SPDX-License-Identifier: GPL-3.0-or-later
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
//
// Layout is lazy and cached. A rectangle is computed again only when one of its own
// fields or its parent's rectangle changed; a query brings the chain above it up to
// date once (linear in the depth, never exponential). Walks over a whole UI tree
// (drawing, hit tests, the layout pass) open a LayoutPass: inside one, a rectangle whose
// parent was already settled in the pass reuses it, so the walk costs one step per node.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vec2.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

class UiPlacement : public ComponentOf<UiPlacement> {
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

  /// True when a field changed since this rectangle was last laid out (or it never was):
  /// the next query will lay it out anew.
  bool layoutChanged() const;

  /// Nearest UiPlacement above this one, or nullptr.
  UiPlacement* parentUiPlacement() const;
  /// The canvas this object belongs to (itself included), or nullptr.
  Canvas* canvas() const;

  void awake() override;

  /// Scope of a walk over UI trees that changes no layout field of an ancestor of what it
  /// already visited (only a ScrollList laying out its own items may run inside). Nested
  /// scopes join the outer one. Main thread (or one thread per UI) only.
  class LayoutPass {
   public:
    LayoutPass();
    ~LayoutPass();
    LayoutPass(const LayoutPass&) = delete;
    LayoutPass& operator=(const LayoutPass&) = delete;

   private:
    bool owner_;
  };

 private:
  /// Brings anchoredPosition and the Transform's local position into agreement: a
  /// position set on the Transform since the last sync wins.
  void sync() const;
  /// A root screen canvas's rectangle is the logical screen itself.
  bool drivenByScreen() const;
  /// The parent rectangle, synced and computed; once per pass.
  const UiPlacement* settledParent() const;
  /// This rectangle from its fields and the settled parent's (computed only on change).
  const UiRect& settledRect() const;

  mutable Vec2 anchoredPosition_{};
  mutable Vec2 lastLocal_{};
  mutable bool synced_ = false;

  /// What the cached rectangle was computed from, and when the parent was last settled.
  struct Cache {
    std::uint64_t pass = 0;
    const UiPlacement* parent = nullptr;
    bool valid = false;
    const UiPlacement* computedParent = nullptr;
    std::uint64_t parentRevision = 0;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta;
    UiRect rect;
    /// Unique over all rectangles; 0 for the empty rectangle nothing was computed for.
    std::uint64_t revision = 0;
    /// The object's canvas and whether it is a root one, as of this hierarchy revision.
    std::uint64_t canvasRevision = ~0ull;
    const Canvas* canvas = nullptr;
    bool rootCanvas = false;
  };
  mutable Runtime<Cache> cache_;
};

}  // namespace engine
