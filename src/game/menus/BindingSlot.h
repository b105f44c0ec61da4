// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One key or pad button of the controls screen: a button showing what is bound there.
// Pressing it (a click, Enter, pad A) asks the screen to listen for the new key; while it
// listens the slot reads every key itself, so Enter, Space or an arrow can be bound like
// any other and the panel's own keys wait.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/menus/PanelNavigator.h"
#include "game/persistence/ControlBindings.h"

namespace game {

class ControlsPanel;

class BindingSlot : public engine::ComponentOf<BindingSlot, engine::Button>, public NavigationTaker {
 public:
  ControlAction action = ControlAction::Up;
  /// 0 or 1: the first or the second key of the action (pads have one).
  int slot = 0;
  engine::ComponentRef<ControlsPanel> panel;

  bool takesKeys() const override;
  bool takesEveryKey() const override { return true; }
  void takeStep(int, int) override {}
  void takeBack() override {}
};

}  // namespace game
