// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/Options.h"

#include "engine/ui/UiPlacement.h"
#include "game/persistence/Save.h"

namespace game {

// Switches panels by activating and deactivating their objects, and turns a steering choice into a
// check mark position and a stored record. ControlType loads the record when enabled and places
// the mark from it at start; after that each click moves the mark and saves at once.
void Options::clickBack() {
  gameObject().setActive(false);
  if (auto* controls = screenControls.get()) controls->setActive(true);
}

void Options::clickControls() {
  if (auto* keys = controlsPanel.get()) keys->setActive(true);
}

void ControlType::onEnable() { optionsSave = Save::getOptionsSave(); }

void ControlType::start() { setCheckmark(optionsSave); }

void ControlType::moveCheckmark(float x) {
  if (auto* mark = checkmark.get()) {
    engine::Vec2 p = mark->anchoredPosition();
    p.x = x;
    mark->setAnchoredPosition(p);
  }
}

void ControlType::setCheckmark(const OptionsSave& options) {
  if (options.controllerType == ControllerType::JOYSTICK)
    moveCheckmark(options.isDynamic ? kDynamicX : kStaticX);
  else if (!options.isDynamic)
    moveCheckmark(kButtonsX);
}

void ControlType::choose(ControllerType type, bool dynamic, float x) {
  moveCheckmark(x);
  // Read again before saving, because the copy taken in onEnable may be out of date and storing it
  // would undo changes made to other options since.
  optionsSave = Save::getOptionsSave();
  optionsSave.controllerType = type;
  optionsSave.isDynamic = dynamic;
  Save::setOptionsSave(optionsSave);
}

void ControlType::clickStatic() { choose(ControllerType::JOYSTICK, false, kStaticX); }
void ControlType::clickButtons() { choose(ControllerType::BUTTONS, false, kButtonsX); }
void ControlType::clickDynamic() { choose(ControllerType::JOYSTICK, true, kDynamicX); }

void ControlType::clickSetPosition() {
  if (auto* editor = setPanel.get()) editor->setActive(true);
}

void ControlType::clickResetPosition() {
  // The mark goes to the dynamic joystick without looking at the fresh record, so this position
  // must agree with the defaults in OptionsSave.
  moveCheckmark(kDynamicX);
  // The steering and the controls' places go back to their defaults; the sound and the
  // keys are not the layout and stay as the player set them.
  const OptionsSave stored = Save::getOptionsSave();
  OptionsSave fresh;
  fresh.musicVolume = stored.musicVolume;
  fresh.effectsVolume = stored.effectsVolume;
  fresh.muted = stored.muted;
  Save::setOptionsSave(fresh);
  optionsSave = fresh;
}

}  // namespace game
