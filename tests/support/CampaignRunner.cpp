// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CampaignRunner.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/ads/Advertising.h"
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
#include "game/modes/SceneController.h"
#include "game/persistence/DataStore.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "game/scenes/CampaignLevelScene.h"
#include "game/scenes/Content.h"
#include "game/scenes/EndingScene.h"
#include "game/scenes/SceneNotices.h"
#include "game/streams/GameStateStream.h"
#include "game/world/Portal.h"
#include "support/EngineReset.h"

namespace test_support {

namespace {

// Run before and after a level, so neither engine state nor advertising settings carry over from
// one run to the next.
void resetAll() {
  resetForLiveScene();
  engine::ads::Advertising::reset();
}

// The level's clock, lives and curtains: four minutes a life, three lives, and a margin.
constexpr long kMaxFrames = 3L * (240 + 15) * 60;

}  // namespace

// Plays one level through the real scenes with keys alone. A default save record is pointed at the
// level, a trace sink turns events into deaths, causes and times, and the loop feeds the player's
// keys to each frame. It stops when another scene becomes active, the lives run out or the frame
// limit is reached; entering the portal only marks the level passed, so the scene that follows can
// still be recorded.
LevelRunResult playCampaignLevel(const LevelRunOptions& options, const std::string& levelsFolder,
                                 const std::function<KeyPlayer(std::uint32_t seed)>& makePlayer) {
  resetAll();
  resetAdvertisingForTests();
  // No advertising card waits between the lives.
  engine::ads::AdsSettings ads = engine::ads::Advertising::settings();
  ads.loadSeconds = 0.0f;
  ads.interstitialSeconds = 0.0f;
  ads.rewardedSeconds = 0.0f;
  engine::ads::Advertising::setSettings(ads);
  game::content::registerContent();
  game::content::registerSceneNotices();
  game::content::registerCampaignScenes(std::filesystem::path(levelsFolder));
  engine::SceneManager::registerBuilder("MenuGame", [](engine::Scene& s) { s.createObject("Menu"); });
  game::registerEndingScene();
  game::Session::get().campaignEnd = {};
  game::Session::setMode(game::GameModeState::SINGLEPLAYER);
  game::Session::get().saveSlot = "single";

  const std::string name = game::DataStore::stageName(options.buildIndex);
  // Defaults first, so progress from an earlier run cannot leak into this one; then only the
  // played level is changed.
  game::Save::setToDefault("single/player1");
  game::PlayerData record = game::Save::getSave("single/player1");
  record.playedLevel = name;
  game::Save::setSave("single/player1", record);

  LevelRunResult result;
  // `lifeFrom` is the frame the current life's play began, -1 between lives. The sink shares these
  // locals with the loop.
  long frame = 0, lifeFrom = -1;
  bool clockOut = false, lost = false;
  engine::Trace::setSink([&](const nlohmann::ordered_json& e) {
    const std::string event = e.value("event", "");
    // Only the first GAMEPLAY of a life starts its clock; entering that state again during the
    // same life does not restart it.
    if (event == "game_state" && e.value("state", "") == "GAMEPLAY" && lifeFrom < 0) lifeFrom = frame;
    const auto now = [&] { return lifeFrom < 0 ? 0.0f : static_cast<float>(frame - lifeFrom) / 60.0f; };
    if (event == "enemies_released") {
      clockOut = true;
      result.causes += " clock";
    }
    if (event == "hero_hit") {
      char at[32];
      // A hit at frame 720 in a life begun at frame 600 adds the cause followed by "@2", whole
      // seconds into that life.
      std::snprintf(at, sizeof at, "@%.0f", static_cast<double>(now()));
      result.causes += " " + e.value("by", std::string("?")) + at;
    }
    if (options.verbose && (event == "enemy_killed" || event == "portal_opened" || event == "hero_died"))
      std::printf("  %.1f s %s %s\n", static_cast<double>(now()), event.c_str(), e.value("kind", "").c_str());
    if (event == "hero_died") {
      ++result.deaths;
      // An event without a life count reads as 1, so it does not end the run.
      if (e.value("lives", 1) == 0) lost = true;
      result.seconds = lifeFrom < 0 ? 0.0f : static_cast<float>(frame - lifeFrom) / 60.0f;
      lifeFrom = -1;
      clockOut = false;
    }
    if (event == "portal_entered" && !result.passed) {
      result.passed = true;
      // Passing after the enemies were released in this life counts as passed but not won; a death
      // clears that mark.
      result.won = !clockOut;
      result.seconds = lifeFrom < 0 ? 0.0f : static_cast<float>(frame - lifeFrom) / 60.0f;
    }
  });

  engine::Random::seed(options.seed);
  std::uint32_t life = 0;
  KeyPlayer player = makePlayer(options.seed);
  BotKeyboard keyboard;
  std::string lastScene;
  if (engine::SceneManager::loadSceneNow(name)) {
    for (frame = 0; frame < kMaxFrames; ++frame) {
      engine::Scene& scene = engine::SceneManager::activeScene();
      if (scene.name() != lastScene) {
        // A new life (the level again) or what comes after the level.
        if (!lastScene.empty() && scene.name() == name) {
          player = makePlayer(options.seed * 7919u + ++life);
          keyboard = BotKeyboard();
        }
        lastScene = scene.name();
      }
      if (scene.name() != name) {
        result.next = scene.name();
        break;
      }
      // Checked after the scene change, so a scene that is already active is still recorded as
      // `next`.
      if (lost) break;
      engine::Input::beginFrame();
      // The player decides on the scene as the last frame left it, and its keys go in before the
      // events and the frame are processed, so they act in this same frame.
      for (auto [key, down] : keyboard.press(player(scene))) engine::Input::injectKey(key, down);
      engine::EventSystem::processFrame(scene);
      engine::FrameLoop::runFrame(1.0f / 60.0f);
    }
  }
  // Covers a run that stops in mid-life; after a death `lifeFrom` is -1 and the time of that life
  // stays.
  if (!result.passed && lifeFrom >= 0) result.seconds = static_cast<float>(frame - lifeFrom) / 60.0f;
  engine::Trace::setSink(nullptr);
  resetAll();
  return result;
}

}  // namespace test_support
