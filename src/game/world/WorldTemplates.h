// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Templates of the level world: a breakable block per look, the eight power-ups, the
// portal and the resource tile "Portal", with their colliders, layers and animations,
// registered in engine::Resources at the paths the game loads them from:
//   "Blocks/<look>"              breakable block (look: a DestructibleBlock::SpriteType name)
//   "Boost Prefabs\<kind + 2>"   power-up of a PowerUpKind kind (as the client's MAP codes name it)
//   "Portal Prefab"              the portal
//   tile "Portal"                the object tile standing for the portal (boss levels)
// and their clips:
//   "Destructible Block/<look>/Idle", ".../Hint", ".../Break"
//   "Boost/<kind>", "Boost/Destroy", "Portal/Closed", "Portal/Opening", "Portal/Open"
// Pictures come from the game's art (engine::Sprite assets under "Sprites/Blocks/...",
// "Sprites/PowerUps/...", "Sprites/Portal/..."); a missing picture becomes a flat square,
// so nothing here depends on the art being registered (headless tests).
//
// Call registerWorldTemplates() once at start-up after the art and the player templates,
// and again after engine::Resources::clear(). The enemies a blast calls out of the portal
// are set afterwards with setPortalEnemies(), once the enemy templates exist.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/player/PowerUpKind.h"
#include "game/world/DestructibleBlock.h"

namespace game {

inline constexpr std::string_view kPortalTemplate = "Portal Prefab";
inline constexpr std::string_view kPortalTileAsset = "Portal";

std::string blockTemplatePath(DestructibleBlock::SpriteType look);
std::string boostTemplatePath(PowerUpKind kind);

/// Clips and controllers of blocks, power-ups and the portal.
void registerWorldClips();

engine::GameObject& makeBlockTemplate(DestructibleBlock::SpriteType look);
engine::GameObject& makeBoostTemplate(PowerUpKind kind);
engine::GameObject& makePortalTemplate();
/// The tile "Portal" (an object tile standing for kPortalTemplate).
void registerPortalTile();
/// The templates a blast calls out of the portal, by resource path; paths not registered
/// are left out (logged).
void setPortalEnemies(const std::vector<std::string>& enemyPaths);

/// All of the above, clips first.
void registerWorldTemplates();

}  // namespace game
