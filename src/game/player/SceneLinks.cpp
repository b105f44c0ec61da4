#include "game/player/SceneLinks.h"

#include "engine/core/GameObject.h"
#include "game/enemies/BaseEnemy.h"
#include "game/modes/BaseStatistic.h"
#include "game/modes/StatisticController.h"

namespace game::links {

namespace {
bool portalFound = false;
std::vector<engine::Vec2> dangerous;
}  // namespace

void showSidePopUp(const std::string&, int) {}
void setCampaignScore(engine::GameObject*, std::int32_t) {}
void setRunningScore(std::int32_t points, std::int32_t bestPoints) {
  StatisticController::points = points;
  StatisticController::bestPoints = bestPoints;
}
void showLives(engine::GameObject* statistic, std::int32_t life, std::int32_t, bool) {
  if (!statistic) return;
  if (auto* panel = statistic->getComponent<BaseStatistic>()) panel->setLife(life);
}
void setNoLife(const std::optional<PlayerData>&) {}
bool isPortalFound() { return portalFound; }
void setPortalFound(bool found) { portalFound = found; }
bool releaseBlockContent(engine::GameObject&, const std::string&) { return false; }
std::optional<ScorePopUp> scorePopUp(engine::GameObject& creature) {
  auto found = BaseEnemy::scorePopUpOf(creature);
  if (!found) return std::nullopt;
  return ScorePopUp{found->popUpTemplate, found->points};
}
void spawnSurvivalReplacements(engine::Vec2) {}
std::vector<engine::Vec2>& battleDangerousPos() { return dangerous; }
void destroyMenuButtons(engine::GameObject*) {}

}  // namespace game::links
