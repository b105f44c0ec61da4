// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/EnemyScore.h"

namespace game {

namespace {
EnemyScore::PanelUpdate& panelUpdate() {
  static EnemyScore::PanelUpdate update;
  return update;
}
}  // namespace

void EnemyScore::setPanelUpdate(PanelUpdate update) { panelUpdate() = std::move(update); }

void EnemyScore::award(engine::GameObject* statistic, std::int32_t points, const std::string& sceneName) {
  if (sceneName.find("Battle") != std::string::npos) return;
  const Panel panel = sceneName.find("Survival") != std::string::npos ? Panel::Survival : Panel::Campaign;
  if (const auto& update = panelUpdate()) update(panel, statistic, points);
}

}  // namespace game
