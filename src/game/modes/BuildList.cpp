// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/BuildList.h"

#include "engine/core/SceneManager.h"

namespace game {

// Builds the scene names in build-index order, the menu first and the levels stage by stage, so
// "Stage 2-3" lands at 8 × 1 + 3 = 11.
std::vector<std::string> sceneBuildList() {
  std::vector<std::string> names{"MenuGame"};
  for (int s = 1; s <= kStageCount; ++s)
    for (int l = 1; l <= kLevelsPerStage; ++l)
      names.push_back("Stage " + std::to_string(s) + "-" + std::to_string(l));
  names.push_back("Survival");
  names.push_back("Battle");
  return names;
}

void installSceneBuildList() { engine::SceneManager::setBuildList(sceneBuildList()); }

}  // namespace game
