// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The on-screen bomb button (BOMB) or fire button (CONTROL_BOMB). Acts when the finger
// goes down, not when it is lifted: BOMB publishes 1 on the scene's ScreenController
// bomb stream, CONTROL_BOMB on its bombControl stream.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class ScreenController;

class ScreenButtonControl : public engine::ComponentOf<ScreenButtonControl>, public engine::PointerHandler {
 public:
  enum class BtnType : std::int32_t { BOMB = 0, CONTROL_BOMB = 1 };

  BtnType type = BtnType::BOMB;
  ScreenController* screenController = nullptr;

  /// What a finger going down does.
  void press() const;

  void awake() override;
  void onPointerDown(const engine::PointerEvent& e) override;
};

}  // namespace game
