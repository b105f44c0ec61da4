// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of the ordinary creatures of stages 2 to 8, beside the first roster's
// (EnemyArt.cpp). Same paths and sizes as kEnemyKinds (ArtPaths.h):
//   Sprites/Enemies/<Kind>/Walk/<Dir>/0..n, Sprites/Enemies/<Kind>/Death/0..4
// Kinds whose look does not depend on the heading are drawn front-on and symmetric, so
// they read the same whichever way they walk.
#include <array>
#include <vector>

#include "engine/render/Image.h"
#include "game/content/art/ArtPaths.h"

namespace game::content {

/// From the meadow's snails to the throne room's demons.
inline constexpr std::array<EnemyKind, 12> kLaterEnemyKinds{{
    {"Snail", 2, false},
    {"Bee", 3, false},
    {"Turtle", 2, false},
    {"Jelly", 3, false},
    {"Spider", 2, false},
    {"Wolf", 2, true},
    {"Imp", 2, false},
    {"Skeleton", 2, true},
    {"Gargoyle", 2, false},
    {"Wizard", 2, true},
    {"Demon", 2, true},
    {"CoinMimic", 2, false},
}};

}  // namespace game::content
