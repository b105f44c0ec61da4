// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/survival/SurvivalController.h"

#include <algorithm>
#include <string>

#include "engine/ads/Advertising.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "game/content/AdvertisingSetup.h"
#include "game/content/sound/AudioController.h"
#include "game/enemies/WayFinder.h"
#include "game/modes/SceneController.h"
#include "game/modes/survival/SurvivalRanking.h"
#include "game/modes/survival/SurvivalStatistic.h"
#include "game/modes/survival/SurvivalTileMap.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"
#include "game/streams/GameEventStream.h"
#include "game/streams/GameStateStream.h"

namespace game {

namespace {

// Drives the survival scene through the shared game state: INTRO while the curtain sequence runs,
// GAMEPLAY and PAUSE in turn, then OUTRO. The curtain moves in coroutines that update can cut
// short through a flag, while a subscription to OUTRO starts the closing one. Both that sequence
// and the pause panel's way out end in clickBackToMenu, which runs once and drops the OUTRO
// subscription before it sets that state itself. The player's record is read at the start for the
// score screen and again for the closing trace.
std::string survivalKey() { return SaveKeys::playerKey(SaveKeys::SURVIVAL, 1); }

engine::Label* labelUnder(engine::GameObject* o) {
  return o ? o->getComponentInChildren<engine::Label>(true) : nullptr;
}

}  // namespace

// The order matters: the music subscription is in place before the intro can reach GAMEPLAY, and
// it takes the first such state alone, so continuing after a pause doesn't start the music again.
void SurvivalController::start() {
  findScreenParts();
  if (!pausePanel) pausePanel = gameObject().findChild("Pause");
  if (auto* panel = pausePanel.get()) panel->setActive(false);
  if (!bestScore) bestScore = labelUnder(gameObject().find("Text/Best Score"));
  if (!position) position = labelUnder(gameObject().find("Text/Position"));

  // What the campaign's scene controller gives a level, this scene needs as well.
  routeSidePopUps(sidePopUps);
  *mapChanged = WayFinder::followMapChanges();
  *music = GameStateStream::getStream()
               .filter([](const GameState& s) { return s == GameState::GAMEPLAY; })
               .first()
               .subscribe([](const GameState&) { AudioController::PlayCampaignMusic(); });

  SetDataFromSave();

  // Set before the sequence starts, since the sequence moves on to GAMEPLAY only if it still finds
  // INTRO.
  GameStateStream::setState(GameState::INTRO);
  startSequence(PlayAnimationIntro());
  *outro = GameStateStream::getStream()
               .filter([](const GameState& s) { return s == GameState::OUTRO; })
               .subscribe([this](const GameState&) { onOutro(); });

  ChooseTileMap();
  // Raised after the choice, so whoever waits for this flag finds the chosen arena active.
  SurvivalTileMap::game().controllerStarted = true;

  *interstitial = std::make_unique<engine::ads::Interstitial>();
  (*interstitial)->load(AdvertisingSetup::interstitialUnitId);
}

void SurvivalController::SetDataFromSave() {
  PlayerData record = Save::getSave(survivalKey());
  if (auto* l = bestScore.get()) l->text = std::to_string(record.bestPoints);
  // In this record `points` holds the place and `bestPoints` the score; a place of 0 means none
  // has been given yet.
  if (record.points == 0) {
    record.points = SurvivalRanking::kLastPlace;
    // The trace follows a successful save; if saving fails, the last place is still shown.
    if (Save::setSave(survivalKey(), record)) engine::Trace::event("record_stored", {{"key", survivalKey()}});
  }
  if (auto* l = position.get()) l->text = std::to_string(record.points);
}

void SurvivalController::ChooseTileMap() {
  tilemaps.clear();
  if (engine::Scene* s = scene())
    s->forEachObject([this](engine::GameObject& o) {
      if (o.tag == "Grid") tilemaps.emplace_back(&o);
    });
  // Everything is switched off first, so exactly one arena is left active whichever were active in
  // the scene.
  for (auto& arena : tilemaps)
    if (auto* o = arena.get()) o->setActive(false);
  if (tilemaps.empty()) return;
  // The upper bound is exclusive: three arenas give 0, 1 or 2. The return above keeps an empty
  // list from being indexed.
  const int chosen = engine::Random::range(0, static_cast<int>(tilemaps.size()));
  if (auto* o = tilemaps[static_cast<std::size_t>(chosen)].get()) o->setActive(true);
}

engine::Sequence SurvivalController::PlayAnimationIntro() {
  // The curtain moves 0.01 per step, so a full sweep is about 100 steps. With an animation time of
  // 1 second that is 100 / 60, about 1.7 seconds, or longer if frames are slower than the steps;
  // the last lift needs 50 steps.
  const float step = animationTimeInSeconds / 60.0f;
  // Without a curtain there is nothing to wait for and play starts straight away.
  if (curtain) {
    // The curtain lifts off the score screen, falls again, and lifts off the arena twice as
    // fast; a key or a click skips what is left of it.
    while (!*skipIntro_ && curtainOpacity() > 0.0f) {
      setCurtainOpacity(curtainOpacity() - 0.01f);
      co_await engine::waitSeconds(step);
    }
    while (!*skipIntro_ && curtainOpacity() < 1.0f) {
      setCurtainOpacity(curtainOpacity() + 0.01f);
      co_await engine::waitSeconds(step);
    }
    // Unless the intro was skipped, the curtain is fully closed here, so the score screen vanishes
    // unseen.
    if (auto* t = text.get()) t->setActive(false);
    if (auto* b = background.get()) b->setActive(false);
    while (!*skipIntro_ && curtainOpacity() > 0.0f) {
      setCurtainOpacity(curtainOpacity() - 0.02f);
      co_await engine::waitSeconds(step);
    }
    // A skip can leave the curtain half drawn, so it is opened fully whatever the loops reached.
    setCurtainOpacity(0.0f);
  }
  // If the player has left in the meantime the state is no longer INTRO and must not be turned
  // back into play.
  if (GameStateStream::currentState() == GameState::INTRO) GameStateStream::setState(GameState::GAMEPLAY);
}

// Closes the curtain from wherever it stands, then leaves; without one it leaves at once.
engine::Sequence SurvivalController::PlayAnimationOutro() {
  const float step = animationTimeInSeconds / 60.0f;
  if (curtain) {
    while (curtainOpacity() < 1.0f) {
      setCurtainOpacity(curtainOpacity() + 0.01f);
      co_await engine::waitSeconds(step);
    }
  }
  clickBackToMenu();
}

void SurvivalController::onOutro() {
  // Only the hero's last life ends the game this way; leaving by the back key does not come here.
  outro->dispose();
  // The statistics panel may be absent; the time is then reported as 0.
  const SurvivalStatistic* panel = SurvivalStatistic::Instance();
  engine::Trace::event("survival_over", {{"score", Session::get().points},
                                         {"kills", SurvivalTileMap::game().killedEnemies},
                                         {"kinds", SurvivalTileMap::game().hardestEnemy},
                                         {"seconds", panel ? panel->timeInSec() : 0},
                                         {"bestScore", Save::getSave(survivalKey()).bestPoints},
                                         {"bestPlace", Save::getSave(survivalKey()).points}});
  // Ends any curtain sequence still running, so two of them don't pull the opacity in opposite
  // directions.
  stopAllSequences();
  startSequence(PlayAnimationOutro());
}

void SurvivalController::clickBackToMenu() {
  if (*leaving_) return;
  *leaving_ = true;
  // Must come before the state change below: that OUTRO would otherwise reach onOutro and start
  // the closing sequence while the menu is being loaded.
  outro->dispose();
  GameStateStream::setState(GameState::OUTRO);
  // Puts the player state back to LIFE, so the state that ended this game isn't carried into the
  // menu.
  GameStateStream::setPlayerState(PlayerState::LIFE);
  engine::SceneManager::loadScene(kMenuScene);
}

void SurvivalController::update() {
  if (*leaving_) return;
  // Escape is a per-frame key event: read once per frame, a press is never lost to a frame
  // without a physics step. A game pad's Start or Back is the same back key.
  const bool back = engine::Input::getKeyDown(engine::Key::Escape) ||
                    engine::Input::getButtonDown(engine::PadButton::Start) ||
                    engine::Input::getButtonDown(engine::PadButton::Back);
  // During the score screen any key, Escape too, only skips it.
  if (GameStateStream::currentState() == GameState::INTRO &&
      (engine::Input::anyKeyDown() || engine::Input::getMouseButtonDown(0)))
    *skipIntro_ = true;
  // In the pause panel the back key is the panel's (it continues).
  if (back && GameStateStream::currentState() == GameState::GAMEPLAY) pause();
}

// Only the state and the panel change here; update calls this from GAMEPLAY alone, so the intro
// and the outro can't be paused.
void SurvivalController::pause() {
  GameStateStream::setState(GameState::PAUSE);
  if (engine::GameObject* panel = pausePanel.get()) panel->setActive(true);
}

void SurvivalController::Continue() {
  // Ignored outside PAUSE, so a late or repeated press can't force the game back into play, for
  // instance after leaving.
  if (GameStateStream::currentState() != GameState::PAUSE) return;
  if (engine::GameObject* panel = pausePanel.get()) panel->setActive(false);
  GameStateStream::setState(GameState::GAMEPLAY);
}

void SurvivalController::Leave() {
  // An advertisement that hasn't loaded is passed over, so leaving never waits for one.
  if (*interstitial && (*interstitial)->isLoaded()) (*interstitial)->show();
  engine::Trace::event("survival_left", {{"score", Session::get().points}});
  clickBackToMenu();
}

void SurvivalController::onDestroy() {
  outro->dispose();
  music->dispose();
  mapChanged->dispose();
  // Comes after the map subscription is dropped, so no later map change can work on the shared
  // path data once it has been reset for the next scene.
  WayFinder::ResetSharedState();
  endSidePopUpRoute();
}

}  // namespace game
