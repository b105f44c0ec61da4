#pragma once
// The battle's own pictures, drawn like the rest of the game's art (text pixel grids and
// pixel operations) and registered as engine::Sprite assets:
//
//   Sprites/Players/DEFAULT3/..., Sprites/Players/DEFAULT4/...   players 3 and 4 (green,
//       violet): the hero set of ArtPaths.h, also the bots of those places
//   Sprites/Tiles/<Arena>/Ground/0..3, GroundShadow/0, Wall/0, Pillar/0   16x16
//   Sprites/Blocks/<BattleLook>/Idle/0, Break/0..5 (the last frame empty)  16x16
//
// Arenas: kBattleArenaLooks ("Colosseum": sand, red brick and gold, wooden crates; "Frost":
// ice, blue steel and frosted stone, ice blocks).
#include <array>
#include <string_view>

#include "game/content/art/ArtBook.h"

namespace game {

inline constexpr std::array<std::string_view, 2> kBattleArenaLooks{"Colosseum", "Frost"};
/// The block look of each arena, in kBattleArenaLooks order.
inline constexpr std::array<std::string_view, 2> kBattleBlockLooks{"Crate", "IceBlock"};
/// Hero folders of players 3 and 4 at a shared screen (players 1 and 2 have DEFAULT1, 2).
inline constexpr std::array<std::string_view, 2> kBattleHeroFolders{"DEFAULT3", "DEFAULT4"};

/// Adds every battle picture to `book`.
void drawBattleArt(content::ArtBook& book);
/// Draws the battle art once per process and registers its sprites (again after
/// engine::Resources::clear()).
void registerBattleArt();

}  // namespace game
