// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "MenuGame" scene: the stage background, the menu column with its two
// heroes, the logo and version label, the on-screen controls of the menu and
// the panels (password, options with the layout editor, level select, shop with
// the wheel of fortune).
#include "engine/core/Scene.h"

namespace game {

inline constexpr const char* kMenuSceneName = "MenuGame";

/// Builds the menu into `scene` (the builder registered for "MenuGame").
void buildMenuScene(engine::Scene& scene);

/// Registers the menu's templates and its scene builder. Call once at start-up
/// after the art (and again after engine::Resources::clear()).
void registerMenuScene();

}  // namespace game
