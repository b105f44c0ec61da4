// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's sandbox: one small scene that uses the engine's pieces together and
// nothing of the game, so a change to the engine can be seen at work on its own with
// `detonaut --scene Demo`: a Tiled map (assets/demo/demo.tmj) drawn and solid, a box
// steered by the arrow keys, WASD or a game pad that collides with the walls, labels, a
// clickable button, and synthesised sounds (Space, Z, the button) over a quiet looping
// tune. Escape ends the program. Its tests (tests/engine/app) keep it working.
#include <filesystem>
#include <string>

namespace engine {
class Scene;
}

namespace engine::app {

inline constexpr const char* kDemoSceneName = "Demo";

/// Registers the "Demo" scene builder.
void registerDemoScene();
/// Builds the demo into `scene` from the map at `mapPath`. Throws engine::TiledMapError
/// (one line naming the file) when the map or its pictures cannot be read.
void buildDemoScene(Scene& scene, const std::filesystem::path& mapPath);

}  // namespace engine::app
