// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A vertical list that scrolls: the items are the children of its "Content" child
// (made at awake when missing), stacked from the top in child order. Dragging
// anywhere on it, or the mouse wheel over it, scrolls; what lies outside its
// rectangle is neither drawn nor hit.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class GameObject;

class ScrollList : public ComponentOf<ScrollList>, public PointerHandler {
 public:
  /// Canvas units between items, and around them inside the list.
  float spacing = 8.0f;
  float padding = 8.0f;
  /// Canvas units one wheel notch scrolls.
  float scrollSensitivity = 40.0f;

  /// The object whose children are the items.
  GameObject* content() const;
  /// Distance scrolled down from the top, canvas units, in [0, maxScroll()].
  float scrollOffset() const { return offset_; }
  void setScrollOffset(float offset);
  /// How far the items reach below the list's bottom edge (0 when they all fit).
  float maxScroll() const;
  /// Places the items for the current offset; the renderer and event system call it before use.
  void layout();

  void awake() override;
  void update() override;
  void onDrag(const PointerEvent& e) override;

 private:
  float contentHeight() const;
  float offset_ = 0.0f;
};

}  // namespace engine
