// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Implemented by components that take pointer (mouse or finger) events, next to
// Component: `class Knob : public ComponentOf<Knob>, public PointerHandler`.
// The event system sends them down / drag / up / click for the object under the
// pointer, or the nearest ancestor that implements this.
#include "engine/core/Vec2.h"

namespace engine {

struct PointerEvent {
  /// Logical screen units, bottom-left origin.
  Vec2 position;
  /// Movement since the previous event of this pointer.
  Vec2 delta;
  /// 0 for the mouse; fingers from 1 (or as the platform numbers them).
  int pointerId = 0;
  /// Where the pointer went down.
  Vec2 pressPosition;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  /// The pointer went down on this object (or a child with no handler of its own).
  virtual void onPointerDown(const PointerEvent& e) {}
  /// The pointer that went down here moved (also outside the object).
  virtual void onDrag(const PointerEvent& e) {}
  /// The pointer that went down here went up (anywhere).
  virtual void onPointerUp(const PointerEvent& e) {}
  /// Up over the same object it went down on, and no scroll took the gesture.
  virtual void onPointerClick(const PointerEvent& e) {}
  /// False for handlers that let drags pass to an ancestor (buttons inside a scroll list).
  virtual bool receivesDrag() const { return true; }
};

}  // namespace engine
