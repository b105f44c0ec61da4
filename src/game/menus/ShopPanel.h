// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds the shop panel with its wheel of fortune, and opens it over any
// screen-space canvas: the main menu's and a level's pause pop-up use the same
// panel.
#include "engine/core/GameObject.h"

namespace engine {
class Scene;
}

namespace game {

class ShopController;

/// Prices shown in the price labels (which the shop reads when the player
/// buys).
inline constexpr int kLifePrice = 100;
inline constexpr int kBombControlPrice = 300;
inline constexpr int kBombPassPrice = 200;
inline constexpr int kBlockPassPrice = 250;
inline constexpr int kSkinPrices[4] = {0, 150, 400, 500};

/// The shop under `canvas` (a screen-space canvas object), inactive; `controls`
/// are the on-screen controls it hides while open (none in a level).
engine::GameObject& buildShopPanel(engine::Scene& scene, engine::GameObject& canvas,
                                   engine::ObjectRef controls = {});

/// Opens the shop over `canvas`, building it there on first use, and returns
/// it. The level's pause pop-up calls this; upgrades bought meanwhile reach the
/// hero when it reloads its record on Continue.
ShopController* openShopPanel(engine::GameObject& canvas);

}  // namespace game
