// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scenes/PlayLinks.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/modes/BaseStatistic.h"
#include "game/modes/CampaignStatistic.h"
#include "game/modes/SceneController.h"
#include "game/modes/battle/BattleBlock.h"
#include "game/modes/battle/BattleSeats.h"
#include "game/modes/battle/BattleStatistic.h"
#include "game/modes/battle/BattleTileMap.h"
#include "game/modes/survival/SurvivalBrick.h"
#include "game/modes/survival/SurvivalStatistic.h"
#include "game/modes/survival/SurvivalTileMap.h"
#include "game/player/SceneLinks.h"
#include "game/world/DestructibleBlock.h"
#include "game/world/Portal.h"

namespace game {

// Answers the SceneLinks calls by passing each one to the component or static function that does
// the work. The class keeps no state: scores and lives go to components looked up on the statistic
// object at every call, and the portal flag lives in Portal. A null statistic, or one without the
// expected component, makes the call do nothing. installSceneLinks hands an instance to
// SceneLinks, which owns it from then on.
void PlayLinks::setCampaignScore(engine::GameObject* statistic, std::int32_t points) {
  if (!statistic) return;
  if (auto* panel = statistic->getComponent<CampaignStatistic>()) panel->setScore(points);
}

void PlayLinks::setSurvivalScore(engine::GameObject* statistic, std::int32_t points) {
  if (!statistic) return;
  if (auto* panel = statistic->getComponent<SurvivalStatistic>()) panel->setScore(points);
}

void PlayLinks::showLives(engine::GameObject* statistic, std::int32_t life, std::int32_t playerNumber,
                          bool battle) {
  if (!statistic) return;
  // Life 2 for player 3 in battle becomes setLife(2, 3). Outside battle, or without a
  // BattleStatistic, the BaseStatistic below gets the life alone and playerNumber is dropped.
  if (auto* counters = statistic->getComponent<BattleStatistic>(); battle && counters) {
    counters->setLife(life, playerNumber);
    return;
  }
  if (auto* panel = statistic->getComponent<BaseStatistic>()) panel->setLife(life);
}

void PlayLinks::setNoLife(const std::optional<PlayerData>& tempData) {
  auto* controller = engine::SceneManager::activeScene().findObjectOfType<SceneController>(true);
  if (!controller) return;
  controller->isNoLife = true;
  // Empty tempData leaves the controller's earlier value in place, while isNoLife is set either
  // way.
  if (tempData) controller->tempData = tempData;
}

bool PlayLinks::isPortalFound() { return Portal::found().isFindPlayer; }

void PlayLinks::setPortalFound(bool found) { Portal::found().isFindPlayer = found; }

// The scene name picks the kind of block; every name but the two modes, so each campaign level
// too, ends at DestructibleBlock.
bool PlayLinks::releaseBlockContent(engine::GameObject& block, const std::string& sceneName) {
  if (sceneName == "Survival") return SurvivalBrick::releaseContent(block);
  if (sceneName == "Battle") return BattleBlock::releaseContent(block);
  return DestructibleBlock::releaseContent(block);
}

std::optional<SceneLinks::ScorePopUp> PlayLinks::scorePopUp(engine::GameObject& creature) {
  auto found = BaseEnemy::scorePopUpOf(creature);
  if (!found) return std::nullopt;
  return ScorePopUp{found->popUpTemplate, found->points};
}

void PlayLinks::spawnSurvivalReplacements(engine::Vec2 position) { SurvivalTileMap::createEnemies(position); }

SceneLinks::SeatControls PlayLinks::seatControls(std::int32_t seat) {
  // The game:: prefix is needed: inside this class the bare name means SceneLinks::SeatControls, a
  // separate type. The return fills that one by position, so the order of the four values matters.
  const game::SeatControls c = BattleSeats::read(seat, BattleTileMap::localHumans());
  return {c.horizontal, c.vertical, c.plant, c.fire};
}

void installSceneLinks() { SceneLinks::install(std::make_unique<PlayLinks>()); }

}  // namespace game
