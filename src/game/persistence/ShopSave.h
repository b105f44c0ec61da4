// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>

#include "game/persistence/DetonautSkins.h"

namespace game {

// Coins and skins, stored under "SHOP".
struct ShopSave {
  std::int32_t coins = 0;
  DetonautSkins detonautSkin = DetonautSkins::DEFAULT;
  // One entry per DetonautSkins value; only the default skin is owned at first.
  std::array<bool, kDetonautSkinCount> boughtSkins{true, false, false, false};
  // Upgrades bought in the shop or won on the wheel, which stay the player's for every game
  // (see Upgrades.h). Added after the fields above; a record written before them has none,
  // and reading it works out what was owned from the player records.
  bool boughtBombControl = false;
  bool boughtBombPass = false;
  bool boughtBlockPass = false;

  bool operator==(const ShopSave&) const = default;
};

}  // namespace game
