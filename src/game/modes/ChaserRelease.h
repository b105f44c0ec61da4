// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the clock's six chasers start when a campaign level's clock runs out: six different
// free cells, the nearest to the release point first (the free cell next to the top-left
// corner), none within three steps of a hero. So one blast cannot take all six at once,
// they do not walk on as one, and an idle hero is not caught the moment they come.
#include <vector>

#include "engine/core/Vec2.h"
#include "game/grid/GameMap.h"

namespace game {

/// Steps (in rows and columns) a chaser keeps from every hero when it starts.
inline constexpr int kChaserHeroDistance = 3;

/// `count` cell centres on the free cells of `grid` (grid index [0, 0] is the tile cell
/// `origin`): nearest to `release` first, ties in reading order (top row first, left to
/// right), none within kChaserHeroDistance of a hero's cell. With fewer such cells the
/// nearest ones are used again; with none at all, the free cells farthest from the heroes.
/// Without a grid, `release` itself for each.
std::vector<engine::Vec2> chaserStarts(const GameMapGrid& grid, engine::Vec3i origin, engine::Vec2 release,
                                       const std::vector<engine::Vec2>& heroes, int count);

}  // namespace game
