// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The battle's own pictures, drawn like the rest of the game's art (text pixel grids and
// pixel operations) and registered as engine::Sprite assets:
//
//   Sprites/Players/DEFAULT3/..., Sprites/Players/DEFAULT4/...   players 3 and 4 (green,
//       violet): the hero set of ArtPaths.h, also the bots of those places
//
// The arenas wear the stages' looks: their tiles are the stages' (Sprites/Tiles/Stage<N>),
// their blocks the stages' blocks (Sprites/Blocks/<Look>), one battle block template per
// look (kBattleBlockLooks).
#include <array>
#include <string_view>

#include "game/content/art/ArtBook.h"
#include "game/content/art/ArtPaths.h"

namespace game {

/// The block looks of the battle's blocks: every stage's.
inline constexpr const auto& kBattleBlockLooks = content::kStageLooks;
/// Hero folders of players 3 and 4 at a shared screen (players 1 and 2 have DEFAULT1, 2).
inline constexpr std::array<std::string_view, 2> kBattleHeroFolders{"DEFAULT3", "DEFAULT4"};

/// Adds every battle picture to `book`.
void drawBattleArt(content::ArtBook& book);
/// Draws the battle art once per process and registers its sprites (again after
/// engine::Resources::clear()).
void registerBattleArt();

}  // namespace game
