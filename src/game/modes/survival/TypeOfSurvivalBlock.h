// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// Brick styles of the menu's buttons (and of the survival arena's blocks). The
// menu picks the style of index stage - 1 for the stage the player has reached.
enum class TypeOfSurvivalBlock : std::int32_t {
  Brick = 0,
  Bush = 1,
  Wood = 2,
  Tree = 3,
  MagmaStone = 4,
  CastleBlockI = 5,
  CastleBlockII = 6,
  CastleBlockIII = 7,
};

inline constexpr std::array<std::string_view, 8> kSurvivalBlockNames{
    "Brick", "Bush", "Wood", "Tree", "MagmaStone", "CastleBlockI", "CastleBlockII", "CastleBlockIII"};

/// The member name, which is also the folder of the style's pictures and clips.
constexpr std::string_view survivalBlockName(TypeOfSurvivalBlock kind) {
  const auto i = static_cast<std::size_t>(kind);
  return i < kSurvivalBlockNames.size() ? kSurvivalBlockNames[i] : kSurvivalBlockNames[0];
}

/// The style for a stage number; stages outside 1..8 use the first style.
constexpr TypeOfSurvivalBlock blockStyleForStage(std::int32_t stage) {
  return (stage >= 1 && stage <= 8) ? static_cast<TypeOfSurvivalBlock>(stage - 1)
                                    : TypeOfSurvivalBlock::Brick;
}

}  // namespace game
