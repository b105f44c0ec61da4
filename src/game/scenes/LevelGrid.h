// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every playable map becomes, campaign level and survival arena alike: the file read
// with the game's tiles, and its grid of a floor under solid walls.
#include <filesystem>
#include <string>

#include "engine/tilemap/TiledMap.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game::content {

/// Reads a map whose tiles name their sprites and templates (PrefabTile). Throws
/// engine::TiledMapError for a file it cannot read or one without the layers "Ground"
/// and "Walls".
engine::TiledMap loadLevelMap(const std::filesystem::path& mapPath);

/// The map's grid `name`, tagged "Grid": layer "Ground" (tagged so) drawn first, "Walls"
/// over it on the physics layer "Wall" with a collider of its cells.
engine::GameObject& createLevelGrid(engine::Scene& scene, const engine::TiledMap& map,
                                    const std::string& name);

}  // namespace game::content
