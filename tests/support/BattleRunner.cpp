// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BattleRunner.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/ui/EventSystem.h"
#include "game/enemies/WayFinder.h"
#include "game/grid/GameMap.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/Content.h"
#include "game/streams/GameStateStream.h"
#include "support/EngineReset.h"

namespace test_support {

// Plays the match on fresh engine state: the options go into the session and the saved options,
// the scene is loaded and stepped at 60 frames a second, and a trace sink fills the kills, bombs,
// arena and winner of the result. The sink runs inside the frames, so the loop learns of the
// verdict through `result.ended`.
BattleRunResult runBattleMatch(const BattleRunOptions& options, const std::string& levelsFolder) {
  resetForLiveScene();
  game::content::registerContent();
  game::registerBattleScene(levelsFolder);
  engine::SceneManager::registerBuilder("MenuGame", [](engine::Scene& s) { s.createObject("Menu"); });
  game::BattleSettings& battle = game::Session::get().battle;
  battle.numberOfPlayers = options.players;
  battle.humans = options.humans;
  battle.wins = 1;
  // Read, changed and written back whole, so the other saved options keep their values.
  game::OptionsSave saved = game::Save::getOptionsSave();
  saved.botLevel = options.level;
  game::Save::setOptionsSave(saved);

  BattleRunResult result;
  // The sink captures both by reference; -1 means that play has not begun, and events until then
  // are stamped 0 seconds.
  long frame = 0, playFrom = -1;
  engine::Trace::setSink([&](const nlohmann::ordered_json& e) {
    const std::string name = e.value("event", "");
    if (options.printEvents) std::printf("%6ld %s\n", frame, e.dump().c_str());
    const float at = playFrom < 0 ? 0.0f : static_cast<float>(frame - playFrom) / 60.0f;
    if (name == "battle_player_killed")
      result.kills.push_back({e.value("player", 0), e.value("by", 0), e.value("hero", false), at});
    else if (name == "bot_bomb_laid")
      ++result.bombsLaid;
    else if (name == "battle_match_started")
      result.arena = e.value("arena", "");
    else if (name == "battle_match_won" || name == "battle_match_drawn") {
      // The first verdict stands; a later one changes neither the winner nor the time.
      if (result.ended) return;
      result.ended = true;
      result.winner = name == "battle_match_won" ? e.value("player", 0) : 0;
      result.seconds = at;
    }
  });

  engine::Random::seed(options.seed);
  if (engine::SceneManager::loadSceneNow("Battle")) {
    // The 600 extra frames leave ten seconds for what comes before play: 600 seconds give 36600
    // frames in all, while the check in the loop counts 36000 from `playFrom`.
    const long limit = static_cast<long>(options.maxSeconds * 60.0f) + 600;
    for (frame = 0; frame < limit && !result.ended; ++frame) {
      if (playFrom < 0 && game::GameStateStream::currentState() == game::GameState::GAMEPLAY)
        playFrom = frame;
      engine::Input::beginFrame();
      engine::Scene& scene = engine::SceneManager::activeScene();
      engine::EventSystem::processFrame(scene);
      engine::FrameLoop::runFrame(1.0f / 60.0f);
      if (playFrom >= 0 && frame - playFrom > static_cast<long>(options.maxSeconds * 60.0f)) break;
    }
  }
  if (!result.ended) result.seconds = playFrom < 0 ? 0.0f : static_cast<float>(frame - playFrom) / 60.0f;
  // The sink refers to locals of this function, so it goes before they do.
  engine::Trace::setSink(nullptr);
  resetForLiveScene();
  return result;
}

}  // namespace test_support
