// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's scenes by build index, which the campaign flow, the portal and level select
// count on: 0 "MenuGame", 1..64 "Stage S-L" at 8 × (S − 1) + L, then "Survival" and
// "Battle". The engine knows none of them until the game hands the list in.
#include <string>
#include <vector>

namespace game {

inline constexpr int kStageCount = 8;
inline constexpr int kLevelsPerStage = 8;

std::vector<std::string> sceneBuildList();
/// Hands sceneBuildList() to the scene manager: at start-up, and after every
/// SceneManager::reset().
void installSceneBuildList();

}  // namespace game
