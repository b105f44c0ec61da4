// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Base of the UI pieces a player can press or select (buttons, input fields).
// It tints its graphic by state and holds the "selected" state menus move with
// the keys or the pad.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// Tints multiplied into the target graphic's colour in each state.
struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  ColorBlock colors;
  /// Name of the child whose Graphic is tinted; empty: the Graphic on this object.
  std::string targetGraphicChild;
  /// Explicit neighbours for keyboard navigation; unset ones are found by position.
  ObjectRef selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

  /// Interactable, active and enabled.
  bool isInteractable() const;
  SelectionState state() const;
  bool isSelected() const;
  bool isPressed() const { return pressCount_ > 0; }
  bool isHighlighted() const { return hovered_; }
  /// Makes this the scene's selected object (the previous one is deselected).
  void select();
  /// The neighbour in a direction (x or y of -1/+1): the explicit one, else the nearest
  /// interactable selectable whose centre lies in that direction. Null when none.
  Selectable* findSelectable(Vec2 direction) const;
  Graphic* targetGraphic() const;

  /// Submit (Enter / pad A) while selected.
  virtual void onSubmit() {}
  /// Selection changed (called by the event system).
  virtual void onSelect() {}
  virtual void onDeselect() {}

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  bool receivesDrag() const override { return false; }
  void lateUpdate() override;
  void onDisable() override;

  /// Pointer hover, set by the event system.
  void setHovered(bool hovered) { hovered_ = hovered; }

 protected:
  /// Applies the state's tint at once (normally done in lateUpdate).
  void applyTint();

 private:
  int pressCount_ = 0;
  bool hovered_ = false;
};

}  // namespace engine
