// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the score of a kill goes: in a scene whose name contains "Survival" the survival
// panel's score, in "Battle" nowhere, elsewhere the campaign panel's score; each becomes
// the kill's points plus the running score (StatisticController.points).
//
// Who calls what: enemies call award() when they die. The statistics panels live in the
// game-flow code, which installs the panel update with setPanelUpdate() once at start-up
// (so the enemies do not depend on the panels' headers).
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class EnemyScore {
 public:
  enum class Panel { Campaign, Survival };
  /// Sets the panel of `statistic` (the object tagged "Statistic", may be null) to the running
  /// score plus `points`.
  using PanelUpdate = std::function<void(Panel panel, engine::GameObject* statistic, std::int32_t points)>;

  static void setPanelUpdate(PanelUpdate update);
  /// Scores a kill of `points` in the scene called `sceneName`.
  static void award(engine::GameObject* statistic, std::int32_t points, const std::string& sceneName);
};

}  // namespace game
