// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options panel: how the hero is steered (fixed joystick, arrow buttons or
// a joystick that appears under the thumb), the layout editor, and a reset; the
// sound (SoundOptions); and the way to the keys and pads (ControlsPanel).
// Every change is stored at once in the options record, from which the levels
// place their on-screen controls.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/persistence/OptionsSave.h"

namespace engine {
class UiPlacement;
}

namespace game {

class Options : public engine::ComponentOf<Options> {
 public:
  /// The layout editor's object.
  engine::ObjectRef setPanel;
  /// The on-screen controls, shown again when the panel closes.
  engine::ObjectRef screenControls;
  /// The keys and pads screen (ControlsPanel), opened over this one.
  engine::ObjectRef controlsPanel;

  void clickControls();

  /// Hides the panel and shows the on-screen controls again. Escape does this
  /// too, through the panel's navigator, unless the layout editor is on top.
  void clickBack();
};

class ControlType : public engine::ComponentOf<ControlType> {
 public:
  /// Local x of the check mark for each choice.
  static constexpr float kStaticX = -450.0f;
  static constexpr float kButtonsX = 150.0f;
  static constexpr float kDynamicX = 750.0f;

  engine::ComponentRef<engine::UiPlacement> checkmark;
  OptionsSave optionsSave;
  engine::ObjectRef setPanel;

  void clickStatic();
  void clickButtons();
  void clickDynamic();
  void clickSetPosition();
  /// The default steering and layout; the sound and the keys stay.
  void clickResetPosition();
  /// Moves the check mark to the record's choice (a BUTTONS record with
  /// isDynamic leaves it).
  void setCheckmark(const OptionsSave& options);

  void onEnable() override;
  void start() override;

 private:
  void moveCheckmark(float x);
  void choose(ControllerType type, bool dynamic, float x);
};

}  // namespace game
