// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pressable UI piece: onClick runs when a pointer goes down and up on it, or
// when it is selected and the player submits (Enter, pad button 0).
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public ComponentOf<Button, Selectable> {
 public:
  UiEvent<> onClick;

  /// Runs onClick when interactable (what a click or a submit does).
  void press();

  void onPointerClick(const PointerEvent& e) override;
  void onSubmit() override { press(); }
};

}  // namespace engine
