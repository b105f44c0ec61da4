// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Templates of the main menu: the brick button, the text and separator rows,
// the two menu heroes and the column of blasts, with their clips and animator
// controllers:
//  - "Menu Block/<style>/<clip>" for every TypeOfSurvivalBlock style (clips
//  "Idle",
//    "Hover", "Select", "Destroy"), which a button swaps in for the stage
//    reached;
//  - "Menu Detonaut/<clip>" (the white hero) and "Bosses/Black Detonaut/<clip>"
//  (the black
//    one), clips "Idle Side", "Idle Front", "Run Up", "Run Side", "Run Down",
//    "Kick", "Death".
// Pictures come from the game's art; whatever is missing falls back to flat
// shapes.
//
// Call registerMenuTemplates() after the art and the hero's templates ("Bomb")
// exist.
#include <string_view>

namespace game {

inline constexpr std::string_view kMenuButtonTemplate = "Menu/Button";
inline constexpr std::string_view kMenuTextTemplate = "Menu/Text";
inline constexpr std::string_view kMenuSeparatorTemplate = "Menu/Separator";
inline constexpr std::string_view kMenuWhiteDetonautTemplate = "Menu/White Detonaut";
inline constexpr std::string_view kMenuBlackDetonautTemplate = "Menu/Black Detonaut";
inline constexpr std::string_view kMenuExplosionTemplate = "Menu/Explosion";

void registerMenuClips();
void registerMenuTemplates();

}  // namespace game
