// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/LayerNames.h"

#include <array>

namespace game {

namespace {

// Slots 1-7 hold general-purpose layers that stored records and level files already
// number this way (3, 6 and 7 unnamed); the game's own layers start at 8.
constexpr std::array<std::string_view, kLayerCount> kLayerNames = {
    "Default",              // 0
    "Transparent Effects",  // 1
    "No Pointer",           // 2
    "",                     // 3
    "Water",                // 4
    "UI",                   // 5
    "",                     // 6
    "",                     // 7
    "Player",               // 8
    "BombPass",             // 9
    "BlockPass",            // 10
    "BombAndBlockPass",     // 11
    "Enemy",                // 12
    "Bomb",                 // 13
    "Explosion",            // 14
    "Block",                // 15
    "Wall",                 // 16
    "Boost",                // 17
    "Boss",                 // 18
    "EnemyAI",              // 19
    "Finish",               // 20
};

}  // namespace

int layerIndex(std::string_view name) {
  // Unnamed slots hold empty text, so without this check an empty name would match slot 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (kLayerNames[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

// The table lists 21 names for 32 slots; the rest are value-initialised to empty views, so 21 to
// 31 read as unnamed, just like an index out of range.
std::string_view layerName(int index) {
  if (index < 0 || index >= kLayerCount) return {};
  return kLayerNames[static_cast<std::size_t>(index)];
}

// Compares names, so the test follows the table instead of repeating the numbers 8 to 11. An index
// outside the table gives an empty name, which matches none of the four.
bool isHeroLayerIndex(int index) {
  const std::string_view name = layerName(index);
  return name == "Player" || name == "BombPass" || name == "BlockPass" || name == "BombAndBlockPass";
}

}  // namespace game
