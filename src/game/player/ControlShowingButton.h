// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The touch layer that owns the on-screen controls ("Screen Controls"): it lays
// them out from the stored options (joystick or arrows, dynamic joystick, positions),
// drives the joystick with the first finger that touches it (the mouse on desktop), lets a
// finger slide between arrows, fades the controls in on touch and out 8 s after the last
// one, and shows the fire button once the local hero has remote-controlled bombs. Only a
// finger that went down on the controls calls them up: a click on a panel over the level
// leaves them as the level had them.
//
// Build it with createScreenControls() (ScreenControlsBuilder.h). The scene
// controller shows or hides the whole object (setScreenControlsActive); the main menu
// uses the same layer with `isMenu` set. Main thread only.
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/ui/PointerHandler.h"
#include "game/persistence/OptionsSave.h"

namespace engine {
class UiPlacement;
class UiImage;
}  // namespace engine

namespace game {

class JoystickController;
class ScreenArrowsController;

class ControlShowingButton : public engine::ComponentOf<ControlShowingButton>, public engine::PointerHandler {
 public:
  // Children; found by these names when unset.
  engine::ObjectRef joystick_border;  ///< "Joystick Border", the ring
  engine::ObjectRef joystick;         ///< "Joystick Border/Joystick", the knob
  engine::ObjectRef bomb;             ///< "Bomb", the bomb button
  engine::ObjectRef explode;          ///< "Explode", the fire button
  engine::ObjectRef buttons;          ///< "Buttons", the arrows in the order up, right, down, left
  engine::ObjectRef menuButtons;      ///< "Menu Buttons", shown only in menu use
  /// The layer serves the main menu (template value).
  bool isMenu = false;
  OptionsSave optionsSave;
  std::vector<engine::UiPlacement*> arrowsRect;
  std::vector<engine::UiImage*> arrowsImages;
  engine::UiImage* joystick_borderImage = nullptr;
  engine::UiImage* joystickImage = nullptr;
  engine::UiImage* bombImage = nullptr;
  engine::UiImage* explodeImage = nullptr;
  /// Opacity of the faded controls.
  float alpha = 0.5f;
  bool hidden = true;
  bool shown = false;
  /// The local hero, once found.
  engine::ObjectRef mainPlayer;
  JoystickController* joystickObj = nullptr;
  /// The finger that drives the joystick, -1 for none.
  int leftTouchId = -1;
  ScreenArrowsController* tempLast = nullptr;

  /// Seconds the controls stay after the last touch.
  static constexpr float kShowSeconds = 8.0f;
  /// Radius of the joystick in layout units (times the layer's scale).
  static constexpr float kJoystickRadius = 150.0f;

  /// Where an arrow stored at `stored` sits in its group: the group is laid out a quarter
  /// turn anticlockwise, so (x, y) sits at (-y, x).
  static engine::Vec2 arrowPlace(engine::Vec2 stored);

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onDrag(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;

 private:
  void findChildren();
  /// Whether a finger that went down on the controls is on the screen now.
  bool touchedNow();
  bool isOnLayer(engine::Vec2 screenPoint) const;
  engine::Runtime<std::set<int>> ownTouches_;
  void layOut();
  engine::Vec2 ringCentre() const;
  bool joystickMode() const;
  void setFadedAlpha(float value);
  void setArrowsAlpha(float value);
  void lookForMainPlayer();
  engine::Sequence fadeIn();
  engine::Sequence fadeOut();
  engine::Sequence showTimer();
  engine::SequenceHandle fadeInRun_;
  engine::SequenceHandle fadeOutRun_;
  engine::SequenceHandle timerRun_;
  void stop(engine::SequenceHandle& handle);
};

}  // namespace game
