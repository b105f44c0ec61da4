// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keyboard and game-pad play of a panel (a pop-up over the menu or a level): a
// visible frame round the chosen button, the arrows, W A S D, the d-pad or the
// stick to move it to the nearest button in that direction, Enter, Space or pad
// A to press it, and Escape, pad B or pad Back for the panel's way back. The
// mouse keeps working: a click or hover on one of the panel's buttons moves the
// frame there too.
//
// Put one on the root object of each panel; the buttons are the interactable
// Selectables below it (a panel nested inside another, like the wheel inside the
// shop, keeps its own). Only the panel opened last of those on screen takes the
// keys, so one press closes one panel; no panel takes the keys of a frame in which
// a panel opened or closed (the Escape that opened the pause pop-up does not also
// close it, the one that closed the wheel does not also close the shop). Commands act after every Update of
// the frame, so the key that presses "Continue" is not also read by the hero as a bomb.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vec2.h"
#include "game/ui/NavInput.h"

namespace engine {
class Selectable;
}

namespace game {

/// A button that can take the arrow keys itself for a while (a control being
/// moved in the layout editor): while it says so, steps and back go to it.
class NavigationTaker {
 public:
  virtual ~NavigationTaker() = default;
  /// Whether the keys are the taker's now.
  virtual bool takesKeys() const = 0;
  /// One step (x, y of -1, 0, +1) while it takes the keys.
  virtual void takeStep(int x, int y) = 0;
  /// Back while it takes the keys: it lets go of them.
  virtual void takeBack() = 0;
  /// While it takes the keys, whether it reads every key itself (a key being bound):
  /// the panel then acts on none of them, not even back.
  virtual bool takesEveryKey() const { return false; }
};

class PanelNavigator : public engine::ComponentOf<PanelNavigator> {
 public:
  /// The panel's way back (close, continue, back to the menu); unset: none.
  engine::Runtime<std::function<void()>> back;
  /// The button chosen when the panel opens; unset: its first button.
  engine::ObjectRef firstSelected;
  /// Colour of the frame round the chosen button (and while a button takes the
  /// keys).
  engine::Color frameColour{1.0f, 0.82f, 0.30f, 1.0f};
  engine::Color takingColour{0.45f, 0.95f, 0.45f, 1.0f};
  /// Thickness of the frame and how far it stands out of the button, in logical
  /// screen units.
  float frameWidth = 6.0f;
  float frameMargin = 5.0f;

  /// The panel that takes the keys now: the one opened last of those on screen in
  /// the active scene; nullptr when none.
  static PanelNavigator* top();
  /// Whether any panel with a navigator is open in the active scene.
  static bool anyOpen() { return top() != nullptr; }

  bool isTop() const { return top() == this; }
  /// The panel's buttons a player can reach now, in hierarchy order.
  std::vector<engine::Selectable*> selectables() const;
  /// The chosen button, or nullptr.
  engine::Selectable* selected() const;
  /// Chooses `s` (one of the panel's buttons) and moves the frame to it.
  void select(engine::Selectable* s);
  /// Moves the choice to the nearest button in a direction (x, y of -1/+1; y up);
  /// false when there is none that way.
  bool move(int x, int y);
  /// Presses the chosen button.
  void choose();
  /// The frame round the chosen button (for tests); null while none is shown.
  engine::GameObject* frame() const { return frame_.alive(); }

  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  void becameTop();
  void followPointer();
  void keepSelectionValid();
  void act();
  void placeFrame();
  void hideFrame();
  bool typing() const;
  engine::Selectable* firstChoice() const;

  NavInput input_;
  engine::ComponentRef<engine::Selectable> current_;
  engine::ObjectRef frame_;
  engine::ObjectRef frameOwner_;
  bool wasTop_ = false;
  engine::Vec2 lastMouse_{};
  bool mouseSeen_ = false;
};

/// Adds a PanelNavigator to `panelRoot` with `back` as its way back, and returns it.
PanelNavigator& addPanelNavigator(engine::GameObject& panelRoot, std::function<void()> back,
                                  engine::ObjectRef firstSelected = {});

}  // namespace game
