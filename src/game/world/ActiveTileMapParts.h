// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both halves of ActiveTileMap share, the level build on a single device or a host
// (ActiveTileMap.cpp) and the client's rebuild from the host's messages
// (ActiveTileMapClient.cpp), and what the battle arena's builder builds the same way.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"

namespace engine {
class Scene;
class Tile;
class Tilemap;
}  // namespace engine

namespace game::active_tile_map {

inline constexpr const char* kPortalTile = "Portal";
inline constexpr const char* kArionHead = "Arion - Head";
inline constexpr engine::Vec2 kHalfCell{0.5f, 0.5f};

/// The template an object tile stands for, or nullptr for a plain tile.
engine::GameObject* objectTemplateOf(const std::shared_ptr<engine::Tile>& tile);
/// The template of the resource tile "Portal".
engine::GameObject* portalTileTemplate();

/// The floor beside the walls object `walls`: a sibling tagged "Ground", else the scene's
/// object tagged so; nullptr without one.
engine::Tilemap* floorBeside(engine::GameObject& walls, engine::Scene* scene);

/// Rows of the power-up table: (index into the block cells, index into the templates).
using BoostRows = std::vector<std::array<std::int32_t, 2>>;
/// Column 0: `amount` distinct block indices out of `numberOfBlocks`, drawn at random.
void drawBoostBlocks(BoostRows& rows, std::int32_t numberOfBlocks, std::int32_t amount);
/// Column 1: the templates in order, each as often as `counts` says (0 counts as 1);
/// rows no template reached are dropped.
void fillBoostKinds(BoostRows& rows, std::size_t templates, const std::vector<std::int32_t>& counts);
/// Turns the block tile at `cell` into its object under `parent`, hiding `content`, and
/// (on a host) announces it; nullptr where the cell holds no object tile.
engine::GameObject* createBlockFromTile(engine::Tilemap& walls, engine::Vec3i cell,
                                        engine::GameObject& parent, engine::GameObject* content);
/// Creates the blocks of `rows` with their templates, then every other block of `cells`
/// empty, each through `createAt`.
void createBlocks(engine::Tilemap& walls, const BoostRows& rows, const std::vector<engine::Vec3i>& cells,
                  const std::vector<engine::ObjectRef>& templates,
                  const std::function<void(engine::Vec3i, engine::GameObject*)>& createAt);

/// Client: takes the start markers and the object tiles off the drawn walls, the first
/// block template into `block`; `onObjectRemoved` hears of every object tile taken.
void clearDrawnObjects(engine::Tilemap& walls, engine::ObjectRef& block,
                       const std::function<void(engine::Vec3i)>& onObjectRemoved = {});
/// Client: the enemy template an announced name names, or nullptr (logged as `owner`'s)
/// for a name with a path in it or one not registered under "Enemies Prefabs".
engine::GameObject* announcedEnemyTemplate(const std::string& name, const std::string& owner,
                                           const std::string& what);
/// Client: gives an announced creature its id and the level's walls and floor.
void giveAnnounced(engine::GameObject& created, std::int32_t id, engine::Tilemap* walls,
                   engine::Tilemap* ground);

}  // namespace game::active_tile_map
