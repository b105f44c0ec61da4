// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene "Survival", built in code from the arena maps in <levels>/survival/*.tmj:
// every arena becomes a grid tagged "Grid" (its "Ground" and "Walls" layers, the walls
// carrying the arena builder), all but one switched off by the controller when it starts.
// Around them: the score screen and curtain of "Survival Controller", the statistics bar
// (lives, the count-up clock, score, best score, place), the on-screen controls, the side
// pop-ups, the camera and the sounds.
//
// Arena map properties read: `arenaName` (the grid's name, shown in the trace) and
// `brickLook` (a TypeOfSurvivalBlock name: the look of the bricks placed during play). The first enemies are
// the enemy tiles drawn on the walls layer; the hero starts on the "noRespBlock" marker.
#include <filesystem>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

inline constexpr const char* kSurvivalSceneName = "Survival";

/// The arena maps of `levelsFolder`/survival, in name order.
std::vector<std::filesystem::path> survivalArenaMaps(const std::filesystem::path& levelsFolder);

/// Builds the scene from `arenaMaps`. Throws engine::TiledMapError (one line naming the file)
/// when a map cannot be read or lacks the "Ground" or "Walls" layer.
void buildSurvivalScene(engine::Scene& scene, const std::vector<std::filesystem::path>& arenaMaps);

/// Registers the builder of "Survival" when `levelsFolder` holds at least one arena map;
/// false (the scene stays "not built yet") otherwise.
bool registerSurvivalScene(const std::filesystem::path& levelsFolder);

}  // namespace game
