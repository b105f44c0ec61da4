// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string_view>

namespace game {

// The 32 collision layers by index. Stored records keep a hero's layer as its index, so
// indices are part of the save format: append new names in free slots, never renumber.
inline constexpr int kLayerCount = 32;

/// Index of the layer called `name`, or -1 when no layer has that name.
int layerIndex(std::string_view name);
/// Name of layer `index`; empty for an unnamed slot or an index outside 0..31.
std::string_view layerName(int index);
/// True for the four layers a hero walks on: "Player", "BombPass", "BlockPass" and
/// "BombAndBlockPass".
bool isHeroLayerIndex(int index);

}  // namespace game
