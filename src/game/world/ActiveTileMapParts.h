#pragma once
// What both halves of ActiveTileMap share: the level build on a single device or a host
// (ActiveTileMap.cpp) and the client's rebuild from the host's messages
// (ActiveTileMapClient.cpp).
#include <memory>

#include "engine/core/Vec2.h"

namespace engine {
class GameObject;
class Tile;
}  // namespace engine

namespace game::active_tile_map {

inline constexpr const char* kPortalTile = "Portal";
inline constexpr const char* kArionHead = "Arion - Head";
inline constexpr engine::Vec2 kHalfCell{0.5f, 0.5f};

/// The template an object tile stands for, or nullptr for a plain tile.
engine::GameObject* objectTemplateOf(const std::shared_ptr<engine::Tile>& tile);
/// The template of the resource tile "Portal".
engine::GameObject* portalTileTemplate();

}  // namespace game::active_tile_map
