// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// Hero skins. The member names double as the folder names of the hero's animation clips.
enum class DetonautSkins : std::int32_t { DEFAULT = 0, YELLOW_DETONAUT = 1, BATMAN = 2, SUPERMAN = 3 };

inline constexpr int kDetonautSkinCount = 4;

constexpr bool isDetonautSkin(std::int32_t value) { return value >= 0 && value < kDetonautSkinCount; }

/// The skin's member name, which is also its resource folder.
constexpr std::string_view skinName(DetonautSkins skin) {
  switch (skin) {
    case DetonautSkins::DEFAULT:
      return "DEFAULT";
    case DetonautSkins::YELLOW_DETONAUT:
      return "YELLOW_DETONAUT";
    case DetonautSkins::BATMAN:
      return "BATMAN";
    case DetonautSkins::SUPERMAN:
      return "SUPERMAN";
  }
  return "DEFAULT";
}

}  // namespace game
