// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scenes/Content.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Trace.h"
#include "engine/rx/Subscription.h"
#include "game/content/AdvertisingSetup.h"
#include "game/content/art/RegisterArt.h"
#include "game/content/sound/RegisterSounds.h"
#include "game/enemies/EnemyRoster.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/menus/MenuNotice.h"
#include "game/modes/BuildList.h"
#include "game/modes/battle/BattleTemplates.h"
#include "game/modes/survival/SurvivalStatistic.h"
#include "game/modes/survival/SurvivalTemplates.h"
#include "game/multiplayer/Handshake.h"
#include "game/persistence/SaveHealth.h"
#include "game/player/PlayerTemplates.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/CampaignLevelScene.h"
#include "game/scenes/EndingScene.h"
#include "game/scenes/LevelPanels.h"
#include "game/scenes/PlayLinks.h"
#include "game/scenes/SceneNotices.h"
#include "game/scenes/SurvivalScene.h"
#include "game/streams/GameStateStream.h"
#include "game/world/WorldTemplates.h"

namespace game::content {

namespace {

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
  return "UNKNOWN";
}

}  // namespace

void installHooks() {
  installSceneLinks();

  // A store that fails is told on screen. A record is often read while a scene is still
  // being built, before its notice panel exists, so the notice waits for the next frame.
  SaveHealth::handler = [](const std::string& notice) {
    engine::MainThreadQueue::post([notice] { MenuNotice::show(notice); });
  };

  // A device turned away in the lobby (it was not this game, or not this version).
  Handshake::onRefused = [](const std::string& text) { MenuNotice::show(text); };

  // Every published state, as the trace's "game_state" lines.
  static engine::rx::Subscription states;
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
  return registerCampaignScenes(levelsFolder);
}

}  // namespace game::content
