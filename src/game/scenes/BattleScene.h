// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene "Battle": one match on one of the battle arenas, the Tiled maps in
// <levels folder>/battle/*.tmj. The scene holds the battle controller with its score
// screen, curtain and pause panel, the arena grid with its walls and ground carrying the
// arena builder (BattleTileMap), the battle statistics bar, the on-screen controls, the
// side pop-ups, a camera that shows the whole arena and the sound sources.
//
// Map properties read: `spawnGameObjects` (comma-separated power-up template paths),
// `numberOfGameObjects` (comma-separated counts, one per template) and `arena` (its name).
// On one device each match draws its arena at random among the maps found; over two
// devices both always play the first (no message names an arena).
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

inline constexpr const char* kBattleSceneName = "Battle";

/// The arena maps in `levelsFolder`/battle, sorted by name.
std::vector<std::filesystem::path> battleArenas(const std::filesystem::path& levelsFolder);

/// Builds one match on the arena `mapPath` into `scene`. Throws engine::TiledMapError (one
/// line naming the file) when the map cannot be read or lacks the "Ground" or "Walls" layer.
void buildBattle(engine::Scene& scene, const std::filesystem::path& mapPath);

/// Registers the scene "Battle" when `levelsFolder`/battle holds an arena; returns the
/// arenas found. Without any the scene stays "not built yet".
std::vector<std::filesystem::path> registerBattleScene(const std::filesystem::path& levelsFolder);

}  // namespace game
