// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builders of the main menu's panels: password entry, options with the layout
// editor, level select and the question before quitting. Each is made inactive under `canvas` (a
// screen-space canvas object) and shows the on-screen controls `controls` again
// when it closes.
#include "engine/core/GameObject.h"

namespace engine {
class Scene;
}

namespace game {

engine::GameObject& buildPasswordPanel(engine::Scene& scene, engine::GameObject& canvas,
                                       engine::ObjectRef controls);
engine::GameObject& buildOptionsPanel(engine::Scene& scene, engine::GameObject& canvas,
                                      engine::ObjectRef controls);
engine::GameObject& buildLevelsPanel(engine::Scene& scene, engine::GameObject& canvas,
                                     engine::ObjectRef controls);
/// "Quit Detonaut?" with Yes and No.
engine::GameObject& buildQuitPanel(engine::Scene& scene, engine::GameObject& canvas,
                                   engine::ObjectRef controls);

}  // namespace game
