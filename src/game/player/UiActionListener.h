// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a button's actions when the finger goes down on it rather than when it is
// released (the menu's quick buttons). The actions are configured where the object is
// built; copies of a template start with none, since they capture the original's objects.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace game {

class UiActionListener : public engine::ComponentOf<UiActionListener>, public engine::PointerHandler {
 public:
  engine::UiEvent<> click;

  void onPointerDown(const engine::PointerEvent& e) override;
};

}  // namespace game
