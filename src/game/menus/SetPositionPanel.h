// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout editor of the options panel: copies of the on-screen controls,
// laid out as in a level, that the player drags to new places. Each release
// stores the whole options record at once. The joystick ring and the arrows are
// exclusive, as in play: the editor shows the ones of the chosen control type,
// with the bomb and fire buttons.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerHandler.h"
#include "game/persistence/OptionsSave.h"

namespace engine {
class UiPlacement;
}

namespace game {

class SetPositionPanel : public engine::ComponentOf<SetPositionPanel> {
 public:
  engine::ObjectRef joystick_border, bomb, explode, buttons;
  std::vector<engine::UiPlacement*> arrowsRect;
  engine::UiPlacement* joystickRect = nullptr;
  engine::UiPlacement* bombRect = nullptr;
  engine::UiPlacement* explodeRect = nullptr;
  OptionsSave optionsSave;

  /// The stored place of an arrow from its place in the group (the inverse of
  /// the level's layout, which turns the stored places a quarter turn).
  static engine::Vec2 storedArrowPlace(engine::Vec2 anchored);

  void onExplode(engine::Vec2 position);
  void onJoystick(engine::Vec2 position);
  void onBomb(engine::Vec2 position);
  void upBtn(engine::Vec2 position);
  void rightBtn(engine::Vec2 position);
  void downBtn(engine::Vec2 position);
  void leftBtn(engine::Vec2 position);

  /// Hides the editor (the done button; Escape through its navigator).
  void close();
  void onEnable() override;
  void onDisable() override;

 private:
  void store(engine::Vec2 OptionsSave::*field, engine::Vec2 position);
};

/// The drag handle on each control of the layout editor.
class SavePosition : public engine::ComponentOf<SavePosition>, public engine::PointerHandler {
 public:
  /// Told the control's anchored position when the finger lifts.
  engine::Runtime<std::function<void(engine::Vec2)>> up;
  /// The control belongs to the steering side (joystick or arrows).
  bool isSteeringControl = false;
  engine::UiPlacement* rect = nullptr;

  /// Whether a drag to `finger` (logical screen units) may move the control:
  /// inside the screen, and not further onto a control it already touches.
  bool acceptsMove(engine::Vec2 finger) const;

  void awake() override;
  void onDrag(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;
  /// Tells `up` the control's place, as lifting the finger does.
  void release();
};

}  // namespace game
