// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What taking a power-up does to a hero: faster, a longer blast, one more life (stored at
// once), one more bomb, a pass through blocks or bombs, remote-controlled bombs or a vest
// against blasts. Shared by the power-up lying in a cell (BoostScript) and by the joining
// device's hero when the host grants it one, so both change the hero alike. Main thread only.
#include <cstdint>

#include "game/player/PowerUpKind.h"

namespace engine {
class GameObject;
}

namespace game {

class Player;

/// Gives `hero` the effect of `kind`; false, changing nothing, when the hero already has
/// it (the power-up is then left lying). With `onlyDecide` (the joining device's own hero,
/// whose values the host grants) it only answers whether the power-up is taken.
bool applyPowerUp(Player& hero, PowerUpKind kind, bool onlyDecide);

/// The hero's object and its `layer` move to `layer`; its contact filter takes that
/// layer's collisions.
void setHeroLayer(engine::GameObject& hero, std::int32_t layer);

}  // namespace game
