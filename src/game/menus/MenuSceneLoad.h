// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the menu leaves for a game scene: every load is traced ("menu_load"), and
// a scene that is not built yet shows a notice instead, so the menu stays where
// it was.
#include <cstdint>
#include <string>

namespace game {

/// Loads `scene` at the end of the frame; false (with a notice) when it has no
/// builder.
bool loadMenuScene(const std::string& scene);
/// Single-player campaign level `buildIndex` (1..64): sets the single-player
/// mode and save prefix, then loads it.
bool loadCampaignLevel(std::int32_t buildIndex);

}  // namespace game
