// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few calls the hero, its bombs and the end-of-animation hook make into other parts of
// the game (scene controller, statistics panels, portal, battle and menu controllers,
// blocks and enemies), gathered in one place so each behaviour reads as its own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/persistence/PlayerData.h"

namespace engine {
class GameObject;
}

namespace game::links {

/// SceneController.DisplaySidePopUp(text, ms) without a picture.
void showSidePopUp(const std::string& text, int milliseconds);
/// CampaignStatistic.setScore on the panel of the "Statistic" object (if it has one).
void setCampaignScore(engine::GameObject* statistic, std::int32_t points);
/// StatisticController.points and .bestPoints.
void setRunningScore(std::int32_t points, std::int32_t bestPoints);
/// The lives display: BattleStatistic.setLife(life, playerNumber) in battle scenes,
/// BaseStatistic.setLife(life) elsewhere.
void showLives(engine::GameObject* statistic, std::int32_t life, std::int32_t playerNumber, bool battle);
/// SceneController.isNoLife = true, and SceneController.tempData = `tempData` when given.
void setNoLife(const std::optional<PlayerData>& tempData);
/// Portal.isFindPlayer.
bool isPortalFound();
void setPortalFound(bool found);

/// A breaking block releases what it hides: the campaign block (DestructibleBlock.boost,
/// CreateBoost), in "Survival" the survival brick, in "Battle" the battle block. True when
/// there was something, so the block is to be removed at once.
bool releaseBlockContent(engine::GameObject& block, const std::string& sceneName);

/// The score pop-up of a dead enemy or boss: its component's `g_points` and `points`.
struct ScorePopUp {
  engine::GameObject* popUpTemplate = nullptr;
  std::int32_t points = 0;
};
std::optional<ScorePopUp> scorePopUp(engine::GameObject& creature);
/// SurvivalTileMap.createEnemies at `position`: the survival map replaces a dead creature.
void spawnSurvivalReplacements(engine::Vec2 position);

/// BattleController.dangerousPos: the cells the bots keep away from.
std::vector<engine::Vec2>& battleDangerousPos();
/// What the hero of seat `seat` of a local multi-player battle asks for this frame.
struct SeatControls {
  float horizontal = 0.0f;
  float vertical = 0.0f;
  bool plant = false;
  bool fire = false;
};
SeatControls seatControls(std::int32_t seat);
/// MainMenu.DestroyButtons() on the menu object, unless its `isMenuChanged` is set.
void destroyMenuButtons(engine::GameObject* mainMenu);

}  // namespace game::links
