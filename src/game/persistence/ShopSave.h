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

  bool operator==(const ShopSave&) const = default;
};

}  // namespace game
