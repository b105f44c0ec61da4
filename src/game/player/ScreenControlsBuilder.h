// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds the on-screen controls of a scene: a screen-space canvas "Screen Controls Canvas"
// holding the touch layer "Screen Controls" (ControlShowingButton) with the
// joystick ring and knob, the four arrows, the bomb and fire buttons and, for the menu, a
// "Menu Buttons" group. The layer is laid out in units of a 1920 x 1080 screen and scaled
// to the logical screen, so the stored control positions keep their meaning.
//
// The level scene assembly and the main menu call it once per scene.
#include "engine/core/GameObject.h"

namespace engine {
class Scene;
}

namespace game {

/// Layout units per logical screen: the layer is kLayoutWidth x kLayoutHeight.
inline constexpr float kLayoutWidth = 1920.0f;
inline constexpr float kLayoutHeight = 1080.0f;

/// Creates the controls and returns the layer object ("Screen Controls").
engine::GameObject& createScreenControls(engine::Scene& scene, bool isMenu = false);

}  // namespace game
