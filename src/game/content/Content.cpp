// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/Content.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Trace.h"
#include "engine/rx/Subscription.h"
#include "game/content/art/RegisterArt.h"
#include "game/content/levels/CampaignLevelScene.h"
#include "game/content/levels/SceneNotices.h"
#include "game/content/sound/RegisterSounds.h"
#include "game/content/ui/LevelPanels.h"
#include "game/enemies/EnemyRoster.h"
#include "game/enemies/EnemyScore.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/menus/MenuNotice.h"
#include "game/modes/AdvertisingSetup.h"
#include "game/modes/BuildList.h"
#include "game/modes/CampaignStatistic.h"
#include "game/modes/StatisticController.h"
#include "game/modes/battle/BattleScene.h"
#include "game/modes/battle/BattleTemplates.h"
#include "game/modes/ending/EndingScene.h"
#include "game/modes/survival/SurvivalScene.h"
#include "game/modes/survival/SurvivalStatistic.h"
#include "game/modes/survival/SurvivalTemplates.h"
#include "game/multiplayer/Handshake.h"
#include "game/persistence/SaveHealth.h"
#include "game/player/PlayerTemplates.h"
#include "game/streams/GameStateStream.h"
#include "game/world/RunningScore.h"
#include "game/world/WorldTemplates.h"

namespace game::content {

namespace {

// Connects the game's parts at start-up: it registers art, sounds and templates, fills the hooks
// through which scoring, saving and the lobby reach the screen, and registers the scenes.
// registerContent() ends with installHooks(), while registerScenes() is a separate step that needs
// the levels folder. The score hooks look up their panel component at each call and do nothing
// when the object or the component is absent.
const char* stateName(GameState state) {
  switch (state) {
    case GameState::INTRO:
      return "INTRO";
    case GameState::GAMEPLAY:
      return "GAMEPLAY";
    case GameState::OUTRO:
      return "OUTRO";
    case GameState::PAUSE:
      return "PAUSE";
  }
  // Reached only by a value outside the four states; the switch has no default.
  return "UNKNOWN";
}

// A null object and an object without the component both give nullptr, so callers need a single
// check.
CampaignStatistic* campaignPanel(engine::GameObject* statistic) {
  return statistic ? statistic->getComponent<CampaignStatistic>() : nullptr;
}

SurvivalStatistic* survivalPanel(engine::GameObject* statistic) {
  return statistic ? statistic->getComponent<SurvivalStatistic>() : nullptr;
}

}  // namespace

void installHooks() {
  EnemyScore::setPanelUpdate([](EnemyScore::Panel panel, engine::GameObject* statistic, std::int32_t points) {
    if (panel == EnemyScore::Panel::Survival) {
      // `points` is an amount on top of the stored total: with 120 stored and 10 passed, the panel
      // shows 130. The stored total is not changed here.
      if (auto* p = survivalPanel(statistic)) p->setScore(StatisticController::points + points);
      return;
    }
    if (auto* p = campaignPanel(statistic)) p->setScore(StatisticController::points + points);
  });
  // The hooks are functions, not copied numbers, so a reader gets the total as it stands at the
  // time of the call.
  RunningScore::hooks.points = [] { return StatisticController::points; };
  RunningScore::hooks.bestPoints = [] { return StatisticController::bestPoints; };
  RunningScore::hooks.setCampaignScore = [](engine::GameObject* statistic, std::int32_t score) {
    if (auto* p = campaignPanel(statistic)) p->setScore(score);
  };
  RunningScore::hooks.setSurvivalScore = [](engine::GameObject* statistic, std::int32_t score) {
    if (auto* p = survivalPanel(statistic)) p->setScore(score);
  };

  // A store that fails is told on screen. A record is often read while a scene is still
  // being built, before its notice panel exists, so the notice waits for the next frame.
  SaveHealth::handler = [](const std::string& notice) {
    // The text is captured by value because the handler's reference may be gone by the time the
    // queue runs this.
    engine::MainThreadQueue::post([notice] { MenuNotice::show(notice); });
  };

  // A device turned away in the lobby (it was not this game, or not this version).
  Handshake::onRefused = [](const std::string& text) { MenuNotice::show(text); };

  // Every published state, as the trace's "game_state" lines.
  static engine::rx::Subscription states;
  // The subscription is kept in a static so that it outlives this function; a local one would end
  // on return.
  states = GameStateStream::getStream().subscribe([](const GameState& s) {
    engine::Trace::event("game_state", {{"state", stateName(s)}});
  });
}

void registerContent() {
  registerArt();
  registerSounds();
  registerPlayerTemplates();
  registerWorldTemplates();
  registerEnemyTemplates();
  registerLaterEnemyTemplates();
  registerSurvivalTemplates();
  // Each level sets its own when it is built; until then, stage one's.
  setPortalEnemies({kFirstStagePortalEnemies.begin(), kFirstStagePortalEnemies.end()});
  registerPanelTemplates();
  registerBattleContent();
  AdvertisingSetup::install();
  installHooks();
}

std::vector<std::string> registerScenes(const std::filesystem::path& levelsFolder) {
  installSceneBuildList();
  registerSceneNotices();
  registerBattleScene(levelsFolder);
  registerSurvivalScene(levelsFolder);
  registerEndingScene();
  // Only the campaign registration contributes to the returned list; the battle, survival and
  // ending scenes are registered without appearing in it through this function.
  return registerCampaignScenes(levelsFolder);
}

}  // namespace game::content
