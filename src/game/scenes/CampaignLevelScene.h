// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The campaign level scenes "Stage S-L": one builder for all of them, reading the level's
// Tiled map assets/levels/<scene name>.tmj and adding what every level has (the grid with
// its walls and ground carrying the level builder, the scene controller with its intro
// card, curtain and panels, the statistics bar, the on-screen controls, the side pop-ups,
// the camera and the six sound sources).
//
// Map properties read: `spawnGameObjects` (comma-separated template paths, the portal
// first), `numberOfGameObjects` (comma-separated counts, one per template), `isBossLevel`
// (bool), `enemyWhenTimeEnd` (template path of the clock's chasers) and, optional,
// `portalEnemies` (comma-separated template paths of the kinds a blast calls out of the
// open portal; kFirstStagePortalEnemies when the map has none).
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Scene;
class TiledMap;
}  // namespace engine

namespace game::content {

/// What the portal calls out on a map that names no `portalEnemies`: the first stage's
/// quick wanderers.
inline constexpr std::array<const char*, 3> kFirstStagePortalEnemies{"Enemy/Bat", "Enemy/Frog",
                                                                     "Enemy/Shroom"};

/// Where the map of a level scene lives: <levels folder>/<scene name>.tmj.
std::filesystem::path levelMapPath(const std::filesystem::path& levelsFolder, const std::string& sceneName);

/// Builds the level from `mapPath` into `scene`. Throws engine::TiledMapError (one line
/// naming the file) when the map cannot be read or lacks the "Ground" or "Walls" layer.
void buildCampaignLevel(engine::Scene& scene, const std::filesystem::path& mapPath);

/// Registers a builder for every campaign scene whose map exists in `levelsFolder`;
/// returns the names registered. The others stay "not built yet".
std::vector<std::string> registerCampaignScenes(const std::filesystem::path& levelsFolder);

/// One line naming the first campaign level whose map is not in `levelsFolder` (and where
/// it was looked for), or empty when all of them are there.
std::string missingCampaignLevel(const std::filesystem::path& levelsFolder);

/// Splits a comma-separated map property ("Portal,Boost Prefabs/3") into trimmed items.
std::vector<std::string> splitList(const std::string& text);

}  // namespace game::content
