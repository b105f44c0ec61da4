#include "game/scenes/PlayLinks.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "game/enemies/BaseEnemy.h"
#include "game/modes/BaseStatistic.h"
#include "game/modes/CampaignStatistic.h"
#include "game/modes/SceneController.h"
#include "game/modes/battle/BattleBlock.h"
#include "game/modes/battle/BattleController.h"
#include "game/modes/battle/BattleSeats.h"
#include "game/modes/battle/BattleStatistic.h"
#include "game/modes/battle/BattleTileMap.h"
#include "game/modes/survival/SurvivalBrick.h"
#include "game/modes/survival/SurvivalTileMap.h"
#include "game/persistence/Session.h"
#include "game/player/SceneLinks.h"
#include "game/world/DestructibleBlock.h"
#include "game/world/Portal.h"

namespace game {

namespace {

// The links as the campaign, survival and battle modes and their panels answer them.
class PlayLinks final : public SceneLinks {
 public:
  void showSidePopUp(const std::string& text, int milliseconds) override {
    SceneController::DisplaySidePopUp(text, milliseconds);
  }
  void setCampaignScore(engine::GameObject* statistic, std::int32_t points) override {
    if (!statistic) return;
    if (auto* panel = statistic->getComponent<CampaignStatistic>()) panel->setScore(points);
  }
  void setRunningScore(std::int32_t points, std::int32_t bestPoints) override {
    Session::get().points = points;
    Session::get().bestPoints = bestPoints;
  }
  void showLives(engine::GameObject* statistic, std::int32_t life, std::int32_t playerNumber,
                 bool battle) override {
    if (!statistic) return;
    if (auto* counters = statistic->getComponent<BattleStatistic>(); battle && counters) {
      counters->setLife(life, playerNumber);
      return;
    }
    if (auto* panel = statistic->getComponent<BaseStatistic>()) panel->setLife(life);
  }
  void setNoLife(const std::optional<PlayerData>& tempData) override {
    SceneController::isNoLife = true;
    if (tempData) SceneController::tempData = tempData;
  }
  bool isPortalFound() override { return Portal::isFindPlayer; }
  void setPortalFound(bool found) override { Portal::isFindPlayer = found; }
  bool releaseBlockContent(engine::GameObject& block, const std::string& sceneName) override {
    if (sceneName == "Survival") return SurvivalBrick::releaseContent(block);
    if (sceneName == "Battle") return BattleBlock::releaseContent(block);
    return DestructibleBlock::releaseContent(block);
  }
  std::optional<ScorePopUp> scorePopUp(engine::GameObject& creature) override {
    auto found = BaseEnemy::scorePopUpOf(creature);
    if (!found) return std::nullopt;
    return ScorePopUp{found->popUpTemplate, found->points};
  }
  void spawnSurvivalReplacements(engine::Vec2 position) override { SurvivalTileMap::createEnemies(position); }
  std::vector<engine::Vec2>& battleDangerousPos() override { return BattleController::dangerousPos; }
  SeatControls seatControls(std::int32_t seat) override {
    const game::SeatControls c = BattleSeats::read(seat, BattleTileMap::localHumans());
    return {c.horizontal, c.vertical, c.plant, c.fire};
  }
};

}  // namespace

void installSceneLinks() { SceneLinks::install(std::make_unique<PlayLinks>()); }

}  // namespace game
