// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/SceneLinks.h"

#include "engine/core/GameObject.h"
#include "game/enemies/BaseEnemy.h"
#include "game/modes/BaseStatistic.h"
#include "game/modes/CampaignStatistic.h"
#include "game/modes/SceneController.h"
#include "game/modes/StatisticController.h"
#include "game/modes/battle/BattleBlock.h"
#include "game/modes/battle/BattleController.h"
#include "game/modes/battle/BattleSeats.h"
#include "game/modes/battle/BattleStatistic.h"
#include "game/modes/battle/BattleTileMap.h"
#include "game/modes/survival/SurvivalBrick.h"
#include "game/modes/survival/SurvivalTileMap.h"
#include "game/world/DestructibleBlock.h"
#include "game/world/Portal.h"

namespace game::links {

void showSidePopUp(const std::string& text, int milliseconds) {
  SceneController::DisplaySidePopUp(text, milliseconds);
}
void setCampaignScore(engine::GameObject* statistic, std::int32_t points) {
  if (!statistic) return;
  if (auto* panel = statistic->getComponent<CampaignStatistic>()) panel->setScore(points);
}
void setRunningScore(std::int32_t points, std::int32_t bestPoints) {
  StatisticController::points = points;
  StatisticController::bestPoints = bestPoints;
}
void showLives(engine::GameObject* statistic, std::int32_t life, std::int32_t playerNumber, bool battle) {
  if (!statistic) return;
  if (auto* counters = statistic->getComponent<BattleStatistic>(); battle && counters) {
    counters->setLife(life, playerNumber);
    return;
  }
  if (auto* panel = statistic->getComponent<BaseStatistic>()) panel->setLife(life);
}
void setNoLife(const std::optional<PlayerData>& tempData) {
  SceneController::isNoLife = true;
  if (tempData) SceneController::tempData = tempData;
}
bool isPortalFound() { return Portal::isFindPlayer; }
void setPortalFound(bool found) { Portal::isFindPlayer = found; }
bool releaseBlockContent(engine::GameObject& block, const std::string& sceneName) {
  if (sceneName == "Survival") return SurvivalBrick::releaseContent(block);
  if (sceneName == "Battle") return BattleBlock::releaseContent(block);
  return DestructibleBlock::releaseContent(block);
}
std::optional<ScorePopUp> scorePopUp(engine::GameObject& creature) {
  auto found = BaseEnemy::scorePopUpOf(creature);
  if (!found) return std::nullopt;
  return ScorePopUp{found->popUpTemplate, found->points};
}
void spawnSurvivalReplacements(engine::Vec2 position) { SurvivalTileMap::createEnemies(position); }
std::vector<engine::Vec2>& battleDangerousPos() { return BattleController::dangerousPos; }
SeatControls seatControls(std::int32_t seat) {
  const game::SeatControls c = BattleSeats::read(seat, BattleTileMap::localHumans());
  return {c.horizontal, c.vertical, c.plant, c.fire};
}
// The main menu's buttons go with its own bomb animation once the menu exists; until then a
// menu bomb has nothing to clear.
void destroyMenuButtons(engine::GameObject*) {}

}  // namespace game::links
