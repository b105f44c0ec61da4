// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/EnemyScore.h"

#include "game/persistence/Session.h"
#include "game/player/SceneLinks.h"

namespace game {

// "Battle" is tested first, so a scene name that also contains "Survival" still scores nothing.
void EnemyScore::award(engine::GameObject* statistic, std::int32_t points, const std::string& sceneName) {
  if (sceneName.find("Battle") != std::string::npos) return;
  // The session is only read: 500 running points and a kill of 100 send 600.
  const std::int32_t score = Session::get().points + points;
  if (sceneName.find("Survival") != std::string::npos)
    links::setSurvivalScore(statistic, score);
  else
    links::setCampaignScore(statistic, score);
}

}  // namespace game
