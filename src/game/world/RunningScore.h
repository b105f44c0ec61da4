// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running score of the campaign (StatisticController.points and .bestPoints) and the
// score labels of the statistics panels, as the level world reaches them: power-ups add
// to the score, the portal stores it with the heroes' records.
//
// The statistics panels own these values; they install the hooks when they start. Until
// then the score reads as unknown: a power-up then adds nothing, and the portal leaves the
// stored scores as they are instead of overwriting them with a guess.
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {
class GameObject;
}

namespace game {

class RunningScore {
 public:
  struct Hooks {
    /// StatisticController.points and .bestPoints.
    std::function<std::int32_t()> points;
    std::function<std::int32_t()> bestPoints;
    /// CampaignStatistic.setScore on the panel of the object tagged "Statistic".
    std::function<void(engine::GameObject* statistic, std::int32_t score)> setCampaignScore;
    /// SurvivalStatistic.setScore (the scene "Survival").
    std::function<void(engine::GameObject* statistic, std::int32_t score)> setSurvivalScore;
  };
  static inline Hooks hooks;

  static std::optional<std::int32_t> points();
  static std::optional<std::int32_t> bestPoints();
  /// Raises the score of the running scene by `amount`: the survival panel in "Survival",
  /// the campaign panel elsewhere. False when the score is not reachable.
  static bool add(engine::GameObject* statistic, std::int32_t amount, bool survival);
};

}  // namespace game
