// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few calls the hero, its bombs, the end-of-animation hook, the level world and the
// creatures make up into the modes and screens above them (the statistics panels, the
// campaign flow, the portal, the battle and survival controllers, blocks and enemies). They
// sit below all of those, so they reach them through this interface; the game's start-up
// installs the one that answers (scenes/PlayLinks.h), and until then each call changes
// nothing and finds nothing.
//
// The installed links are process-wide wiring, set once at start-up like the scene
// builders; they hold no play state. Main thread only (checked).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Vec2.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/Session.h"
#include "game/ui/SidePopUp.h"

namespace engine {
class GameObject;
}

namespace game {

class SceneLinks {
 public:
  virtual ~SceneLinks() = default;

  /// CampaignStatistic.setScore on the panel of the "Statistic" object (if it has one).
  virtual void setCampaignScore(engine::GameObject* statistic, std::int32_t points) {}
  /// SurvivalStatistic.setScore on the panel of the "Statistic" object (if it has one).
  virtual void setSurvivalScore(engine::GameObject* statistic, std::int32_t points) {}
  /// The lives display: BattleStatistic.setLife(life, playerNumber) in battle scenes,
  /// BaseStatistic.setLife(life) elsewhere.
  virtual void showLives(engine::GameObject* statistic, std::int32_t life, std::int32_t playerNumber,
                         bool battle) {}
  /// SceneController.isNoLife = true, and SceneController.tempData = `tempData` when given.
  virtual void setNoLife(const std::optional<PlayerData>& tempData) {}
  /// Whether a hero of the running level has entered its portal (Portal::found()).
  virtual bool isPortalFound() { return false; }
  virtual void setPortalFound(bool found) {}

  /// A breaking block releases what it hides: the campaign block (DestructibleBlock.boost,
  /// CreateBoost), in "Survival" the survival brick, in "Battle" the battle block. True when
  /// there was something, so the block is to be removed at once.
  virtual bool releaseBlockContent(engine::GameObject& block, const std::string& sceneName) { return false; }

  /// The score pop-up of a dead enemy or boss: its component's `g_points` and `points`.
  struct ScorePopUp {
    engine::GameObject* popUpTemplate = nullptr;
    std::int32_t points = 0;
  };
  virtual std::optional<ScorePopUp> scorePopUp(engine::GameObject& creature) { return std::nullopt; }
  /// SurvivalTileMap.createEnemies at `position`: the survival map replaces a dead creature.
  virtual void spawnSurvivalReplacements(engine::Vec2 position) {}

  /// What the hero of seat `seat` of a local multi-player battle asks for this frame.
  struct SeatControls {
    float horizontal = 0.0f;
    float vertical = 0.0f;
    bool plant = false;
    bool fire = false;
  };
  virtual SeatControls seatControls(std::int32_t seat) { return {}; }

  /// The links in use.
  static SceneLinks& installed();
  /// Replaces the links in use (null: back to the neutral ones). At start-up.
  static void install(std::unique_ptr<SceneLinks> links);
};

// The calls as the hero, its bombs and the end-of-animation hook write them.
namespace links {

using ScorePopUp = SceneLinks::ScorePopUp;
using SeatControls = SceneLinks::SeatControls;

inline void showSidePopUp(const std::string& text, int milliseconds) { SidePopUp::show(text, milliseconds); }
inline void setCampaignScore(engine::GameObject* statistic, std::int32_t points) {
  SceneLinks::installed().setCampaignScore(statistic, points);
}
inline void setSurvivalScore(engine::GameObject* statistic, std::int32_t points) {
  SceneLinks::installed().setSurvivalScore(statistic, points);
}
inline void setRunningScore(std::int32_t points, std::int32_t bestPoints) {
  Session::get().points = points;
  Session::get().bestPoints = bestPoints;
}
inline void showLives(engine::GameObject* statistic, std::int32_t life, std::int32_t playerNumber,
                      bool battle) {
  SceneLinks::installed().showLives(statistic, life, playerNumber, battle);
}
inline void setNoLife(const std::optional<PlayerData>& tempData) {
  SceneLinks::installed().setNoLife(tempData);
}
inline bool isPortalFound() { return SceneLinks::installed().isPortalFound(); }
inline void setPortalFound(bool found) { SceneLinks::installed().setPortalFound(found); }
inline bool releaseBlockContent(engine::GameObject& block, const std::string& sceneName) {
  return SceneLinks::installed().releaseBlockContent(block, sceneName);
}
inline std::optional<ScorePopUp> scorePopUp(engine::GameObject& creature) {
  return SceneLinks::installed().scorePopUp(creature);
}
inline void spawnSurvivalReplacements(engine::Vec2 position) {
  SceneLinks::installed().spawnSurvivalReplacements(position);
}
inline SeatControls seatControls(std::int32_t seat) { return SceneLinks::installed().seatControls(seat); }
/// The main menu's buttons go with its own bomb animation once the menu exists; until then
/// a menu bomb has nothing to clear.
inline void destroyMenuButtons(engine::GameObject*) {}

}  // namespace links

}  // namespace game
