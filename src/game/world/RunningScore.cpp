// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/world/RunningScore.h"

namespace game {

// Reads and raises the score through the installed hooks, with an unset hook reading as no score.
// add() takes its base from points(), so without that hook it writes nothing and returns false.
std::optional<std::int32_t> RunningScore::points() {
  if (!hooks.points) return std::nullopt;
  return hooks.points();
}

std::optional<std::int32_t> RunningScore::bestPoints() {
  if (!hooks.bestPoints) return std::nullopt;
  return hooks.bestPoints();
}

bool RunningScore::add(engine::GameObject* statistic, std::int32_t amount, bool survival) {
  const auto current = points();
  if (!current) return false;
  const auto& set = survival ? hooks.setSurvivalScore : hooks.setCampaignScore;
  if (!set) return false;
  set(statistic, *current + amount);
  return true;
}

}  // namespace game
