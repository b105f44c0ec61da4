// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/SceneController.h"

#include "engine/ads/Advertising.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/content/AdvertisingSetup.h"
#include "game/content/sound/AudioController.h"
#include "game/enemies/WayFinder.h"
#include "game/modes/ModeScreenController.h"
#include "game/multiplayer/Transports.h"
#include "game/multiplayer/WireLog.h"
#include "game/persistence/DataStore.h"
#include "game/persistence/RecordLimits.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"
#include "game/player/BoundInput.h"
#include "game/player/Player.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/GameEventStream.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/ServerStateStream.h"
#include "game/ui/DynamicPopUpPanel.h"
#include "game/ui/NavInput.h"
#include "game/world/ActiveTileMap.h"
#include "game/world/Portal.h"

namespace game {

namespace {

// Runs a campaign level from its title card to the change of scene. The start sets INTRO and
// subscribes to the game state; the intro sequence clears the curtain and sets GAMEPLAY, and OUTRO
// runs the closing sequence, which reads the player state to choose between a restart and the next
// level. A per-frame update drives the freeze, the play-time count, the curtain skip and the back
// key. On two devices, connection changes and the peer's level requests arrive through further
// subscriptions observed on the main thread. The teardown stores the play time and ends the
// subscriptions.
void stopEnemyAnnouncements(engine::Tilemap* walls) {
  if (walls)
    if (auto* builder = walls->gameObject().getComponent<ActiveTileMap>()) builder->DisposeEnemyStream();
}

}  // namespace

// ---- side pop-ups ----------------------------------------------------------------------

// ---- names -------------------------------------------------------------------------------

std::string SceneController::stageOf(const std::string& name) {
  // For "Stage 3-5" the space is at 5 and the dash at 7, so one character from position 6 is
  // taken: "3". A name without both marks in that order, such as "MenuGame", gives an empty
  // string.
  const auto space = name.find(' ');
  const auto dash = name.find('-');
  if (space == std::string::npos || dash == std::string::npos || dash < space) return {};
  return name.substr(space + 1, dash - space - 1);
}

std::string SceneController::levelOf(const std::string& name) {
  // Takes all that follows the first dash: "Stage 3-5" gives "5".
  const auto dash = name.find('-');
  return dash == std::string::npos ? std::string() : name.substr(dash + 1);
}

std::string SceneController::GetSceneNameByBuildIndex(std::int32_t buildIndex) {
  return Portal::GetSceneNameByBuildIndex(buildIndex);
}

std::string SceneController::GetSceneNameFromScenePath(const std::string& scenePath) {
  return Portal::GetSceneNameFromScenePath(scenePath);
}

bool SceneController::isTwoDeviceGame() const { return Session::mode() != GameModeState::SINGLEPLAYER; }

// ---- start ---------------------------------------------------------------------------------

void SceneController::start() {
  // Counted up by update during play and moved into the record by storeSecondsPlayed, so each
  // level must begin at zero.
  Session::get().campaignEnd.levelSeconds = 0.0f;
  if (scene()) SidePopUp::of(*scene()).routeTo(_dynamicPopUpPanel);
  // The reward handler stores whatever record is held here, so none may be left over when a level
  // starts.
  tempData.reset();
  sceneName = scene() ? scene()->name() : std::string();

  if (!text) text = gameObject().findChild("Text");
  if (!background) background = gameObject().findChild("Background");
  if (!curtain)
    if (auto* c = gameObject().findChild("Curtain")) curtain = c->getComponent<engine::UiImage>();
  if (!stage)
    if (auto* s = gameObject().find("Text/Stage/stage")) stage = s->getComponent<engine::Label>();
  if (!level)
    if (auto* l = gameObject().find("Text/Stage/level")) level = l->getComponent<engine::Label>();
  if (!screenControls && scene()) screenControls = scene()->find("Screen Controls");

  if (auto* s = stage.get()) s->text = stageOf(sceneName);
  if (auto* l = level.get()) l->text = levelOf(sceneName);
  showBossCard();
  if (engine::GameObject* keys = gameObject().find("Text/Keys"))
    keys->setActive(Session::get().showKeysOnCard);
  // Used up by this card: the next one hides the key help unless the flag is raised again.
  Session::get().showKeysOnCard = false;

  isNoLife = false;
  // Set before the subscriptions below are made, so that an OUTRO left by the level before is not
  // the current state when they begin.
  GameStateStream::setState(GameState::INTRO);

  *intro = GameStateStream::getStream()
               .filter([](const GameState& s) { return s == GameState::INTRO; })
               .subscribe([this](const GameState&) { startSequence(introSequence()); });
  *gameplay = GameStateStream::getStream()
                  .filter([](const GameState& s) { return s == GameState::GAMEPLAY; })
                  .first()
                  .subscribe([this](const GameState&) {
                    // Stays true through a later pause, so it means "play has begun" and not "play
                    // is running". The back key and the peer's level requests are ignored until
                    // then. Because the subscription takes the first GAMEPLAY alone, resuming from
                    // a pause does not show the password again.
                    isGameplay = true;
                    const std::int32_t index = scene() ? scene()->buildIndex() : -1;
                    // Without a scene the index is -1 and fails this range, as do the menu at 0
                    // and the scenes after the last level.
                    if (index >= 1 && index <= LAST_LEVEL_INDEX)
                      SidePopUp::show(DataStore::getPassword(index), 10000);
                  });
  *outro = GameStateStream::getStream()
               .filter([](const GameState& s) { return s == GameState::OUTRO; })
               .subscribe([this](const GameState&) { onOutro(); });
  *mapChanged = WayFinder::followMapChanges();

  const GameModeState mode = Session::mode();
  // A device has one role, so the two kinds of connection stream can share the one subscription
  // field.
  if (mode == GameModeState::CLIENT_MULTIPLAYER) {
    *state = ClientStateStream::getStream().observeOnMainThread().subscribe([this](const ClientState& s) {
      if (s == ClientState::CLOSED) showPanelConnectionClose();
    });
  } else if (mode == GameModeState::SERVER_MULTIPLAYER) {
    *state = ServerStateStream::getStream().observeOnMainThread().subscribe([this](const ServerState& s) {
      if (s == ServerState::CLOSE) showPanelConnectionClose();
    });
  }
  if (mode != GameModeState::SINGLEPLAYER) {
    engine::Trace::event(
        "level_started",
        {{"role", mode == GameModeState::CLIENT_MULTIPLAYER ? "client" : "host"}, {"scene", sceneName}});
    *newLevelData = NetworkStateStream::getNewLevelData().observeOnMainThread().subscribe(
        [this](const std::string& asked) {
          // A request that comes before play has begun here is dropped, not kept for later.
          if (!isGameplay) return;
          // The host runs the level: the other device's word moves it only as far as its
          // own portal would.
          if (Session::mode() == GameModeState::SERVER_MULTIPLAYER && !guestMayPassThePortal(asked)) return;
          passThePortal();
        });
  }

  *interstitial = std::make_unique<engine::ads::Interstitial>();
  (*interstitial)->load(AdvertisingSetup::interstitialUnitId);
  // Two-device games need no rewarded ad, since onOutro does not open the extra-life offer for
  // them.
  if (mode == GameModeState::SINGLEPLAYER) createRewardedAd(AdvertisingSetup::rewardedUnitId);
}

// Called from start before the intro is subscribed, so the card is complete before the curtain
// clears. An ordinary level, or a scene without a tile map builder, leaves the card as it was
// built.
void SceneController::showBossCard() {
  engine::Scene* own = scene();
  auto* builder = own ? own->findObjectOfType<ActiveTileMap>(true) : nullptr;
  if (!builder || !builder->isBossLevel) return;
  engine::GameObject* card = text.get();
  if (!card) return;
  if (auto* caption = card->findChild("Boss")) caption->setActive(true);
  if (auto* hint = card->findChild("Hint"))
    if (auto* l = hint->getComponent<engine::Label>()) l->text = kBossHint;
}

// ---- curtain -------------------------------------------------------------------------------

float SceneController::curtainOpacity() const { return curtainOpacityOf(curtain.get()); }

void SceneController::setCurtainOpacity(float opacity) { setCurtainOpacityOf(curtain.get(), opacity); }

engine::Sequence SceneController::introSequence() {
  // With animationTimeInSeconds at 0.5, a step waits about 8.3 ms. A full fade by 0.01 takes about
  // 100 steps, so at least 0.83 s; the last one, by 0.02, takes about 50.
  const float step = animationTimeInSeconds / 60.0f;
  // No curtain: nothing to show, straight into play. A key or a click skips the card
  // and the curtain (SceneController::update); without one they play in full.
  *curtainMoving_ = true;
  *skipCurtain_ = false;
  if (curtain) {
    // The first fade uncovers the card and the second closes the curtain over it again. Both test
    // the skip flag at each step, so a press ends whichever is running and passes over the other.
    while (!*skipCurtain_ && curtainOpacity() > 0.0f) {
      setCurtainOpacity(curtainOpacity() - 0.01f);
      co_await engine::waitSeconds(step);
    }
    while (!*skipCurtain_ && curtainOpacity() < 1.0f) {
      setCurtainOpacity(curtainOpacity() + 0.01f);
      co_await engine::waitSeconds(step);
    }
    // Removed while the curtain is closed, so that the third fade uncovers the level and not the
    // card. After a skip the card goes at whatever opacity the curtain had.
    if (auto* t = text.get()) t->setActive(false);
    if (auto* b = background.get()) b->setActive(false);
    if (*skipCurtain_) {
      engine::Trace::event("intro_skipped");
      // At zero the fade below has nothing left to do, so a skipped intro goes straight on to
      // play.
      setCurtainOpacity(0.0f);
    }
    while (curtainOpacity() > 0.0f) {
      setCurtainOpacity(curtainOpacity() - 0.02f);
      co_await engine::waitSeconds(step);
    }
  }
  *curtainMoving_ = false;
  // Paused during the intro (the window lost focus): play starts from the pause pop-up.
  co_await engine::waitUntil([] { return GameStateStream::currentState() != GameState::PAUSE; });
  // The state may have moved on during the waits, to GAMEPLAY from the pause pop-up or to OUTRO on
  // the way to the menu. Only an INTRO still in force is replaced.
  if (GameStateStream::currentState() == GameState::INTRO) GameStateStream::setState(GameState::GAMEPLAY);
}

// Closes the curtain and then acts on the player state, which is read after the fade and not when
// OUTRO was set. Whoever ends the level must therefore have set DEATH or PASS_PORTAL by the time
// the curtain is closed.
engine::Sequence SceneController::outroSequence() {
  NetworkStateStream::clearEnemyDeathList();
  const float step = animationTimeInSeconds / 60.0f;
  *curtainMoving_ = true;
  *skipCurtain_ = false;
  if (curtain) {
    while (!*skipCurtain_ && curtainOpacity() < 1.0f) {
      setCurtainOpacity(curtainOpacity() + 0.01f);
      co_await engine::waitSeconds(step);
    }
    // After a skip the curtain may be half open; this closes it before a scene is loaded.
    setCurtainOpacity(1.0f);
  }
  *curtainMoving_ = false;
  switch (GameStateStream::playerState()) {
    case PlayerState::DEATH:
      // The player state outlives the scene, so it is put back before the load; otherwise the
      // reloaded level would begin with its hero marked as dead.
      GameStateStream::setPlayerState(PlayerState::LIFE);
      restartLevel();
      break;
    case PlayerState::PASS_PORTAL:
      GameStateStream::setPlayerState(PlayerState::LIFE);
      loadNextLevel();
      break;
    // Neither a death nor a portal: no scene is loaded and the curtain stays closed.
    case PlayerState::LIFE:
      break;
  }
}

// ---- flow ----------------------------------------------------------------------------------

void SceneController::onOutro() {
  // The level is over, so changes to its map need no following from here on, whichever way the
  // outro goes.
  mapChanged->dispose();
  // The last life lost on one device keeps the curtain open and shows the extra-life offer
  // instead; isLevelCovered then reports the panel and the next update freezes the level. On two
  // devices the closing sequence runs in any case, and restartLevel sends a player without lives
  // to the menu.
  if (!isNoLife || isTwoDeviceGame()) {
    startSequence(outroSequence());
    return;
  }
  setScreenControlsActive(false);
  if (auto* panel = extraLifeAD.get()) panel->setActive(true);
}

bool SceneController::isLevelCovered() const {
  const engine::GameObject* offer = extraLifeAD.get();
  // The panel must be active together with its parents: one switched on under a hidden parent
  // covers nothing.
  return (offer && offer->activeInHierarchy()) || engine::ads::Advertising::isShowing();
}

void SceneController::update() {
  // Called on every frame, covered or not, because the freeze has to learn of the end of a cover
  // as well as its start, and has to catch enemies that appear in between.
  if (engine::Scene* own = scene()) freeze_->set(*own, isLevelCovered());
  // Time spent in the intro, in a pause or in the outro is not counted as played.
  if (GameStateStream::currentState() == GameState::GAMEPLAY)
    Session::get().campaignEnd.levelSeconds += engine::Time::deltaTime();
  // Less waiting, same game: a key or a click while the curtain moves ends its move.
  if (*curtainMoving_ && anyPressThisFrame()) *skipCurtain_ = true;
  // Escape is a per-frame key event, so it is read once per frame rather than per physics step.
  // A game pad's Back and every pause key or button the players bound are the same back key.
  const bool back = BoundInput::pausePressed();
  if (!back || !isGameplay) return;
  // There is no pause on this path in a two-device game: the back key closes the transports and
  // leaves for the menu.
  if (isTwoDeviceGame()) {
    abortAllThreads();
    clickBackToMenu();
    return;
  }
  // isGameplay is still true during a pause, so the state itself is tested to keep a second press
  // from pausing again.
  if (GameStateStream::currentState() == GameState::GAMEPLAY) pause();
}

void SceneController::pause() {
  GameStateStream::setState(GameState::PAUSE);
  if (auto* panel = pauseGamePanel.get()) panel->setActive(true);
}

void SceneController::onApplicationFocus(bool focused) {
  if (isTwoDeviceGame()) return;
  // The window's first focus when it opens is no change of focus; every later change,
  // in either direction, pauses.
  if (!focused) *focusLost_ = true;
  if (focused && !*focusLost_) return;
  // A finished level is not paused again.
  if (GameStateStream::currentState() == GameState::OUTRO) return;
  // Also reached during INTRO; the intro sequence then waits at its end until the pause is over.
  pause();
}

void SceneController::BackToMenu() {
  abortAllThreads();
  clickBackToMenu();
}

void SceneController::clickBackToMenu() {
  // Must come before OUTRO is set: a live subscription would run onOutro, which starts the closing
  // sequence or opens the extra-life offer while the menu is being loaded.
  outro->dispose();
  GameStateStream::setState(GameState::OUTRO);
  GameStateStream::setPlayerState(PlayerState::LIFE);
  // Shown only if it has finished loading; leaving the level does not wait for an advertisement.
  if (*interstitial && (*interstitial)->isLoaded()) (*interstitial)->show();
  engine::SceneManager::loadScene(kMenuScene);
}

void SceneController::setScreenControlsActive(bool value) {
  if (auto* controls = screenControls.get()) controls->setActive(value);
}

void SceneController::abortAllThreads() { stopAllTransports(); }

void SceneController::showPanelConnectionClose() {
  setScreenControlsActive(false);
  if (auto* panel = panelConnectionClosed.get()) {
    // Tested before the panel is switched on, so a connection reported closed twice leaves one
    // trace event while the panel stays up.
    if (!panel->activeSelf())
      engine::Trace::event(
          "peer_lost", {{"role", Session::mode() == GameModeState::CLIENT_MULTIPLAYER ? "client" : "host"},
                        {"scene", sceneName}});
    panel->setActive(true);
  }
}

void SceneController::loadNextLevel() {
  const std::int32_t b = engine::SceneManager::activeScene().buildIndex();
  // After the last level: the campaign's ending, which leads to the menu.
  if (b == LAST_LEVEL_INDEX && engine::SceneManager::hasBuilder(kEndingScene)) {
    abortAllThreads();
    engine::Trace::event("ending_reached", {});
    engine::SceneManager::loadScene(kEndingScene);
    return;
  }
  // The portal's rule: the next level only if the game can build it, and after the last
  // level the campaign goes round to its first, never on into the scenes that follow it.
  const std::string next = Portal::nextLevelAfter(b);
  if (!next.empty()) {
    // The transports keep running here, unlike on the ways to the ending and the menu, so a
    // two-device game goes on into the next level.
    engine::SceneManager::loadScene(next);
    return;
  }
  abortAllThreads();
  if (*interstitial && (*interstitial)->isLoaded()) (*interstitial)->show();
  engine::SceneManager::loadScene(kMenuScene);
}

void SceneController::restartLevel() {
  // No lives left means the menu and not a reload. This is reached on two devices, where the
  // closing sequence runs even without lives; the reward handler clears the flag before it calls
  // here.
  if (isNoLife) {
    abortAllThreads();
    if (*interstitial && (*interstitial)->isLoaded()) (*interstitial)->show();
    engine::SceneManager::loadScene(kMenuScene);
    return;
  }
  engine::SceneManager::loadScene(engine::SceneManager::activeScene().buildIndex());
}

// Moves this device on when the peer asks for it. The player state is marked so that outroSequence
// will load the next level, the heroes are stopped and their animators told of the portal, and
// progress is stored. OUTRO is not set in this method.
void SceneController::passThePortal() {
  GameStateStream::setPlayerState(PlayerState::PASS_PORTAL);
  if (engine::Scene* own = scene()) {
    for (engine::GameObject* hero : own->findGameObjectsWithTag("Player")) {
      if (auto* a = hero->getComponent<engine::Animator>()) a->setBool("isPassThePortal", true);
      if (auto* body = hero->getComponent<engine::Body>()) body->setVelocity({0.0f, 0.0f});
      if (auto* sprite = hero->getComponent<engine::SpriteRenderer>()) sprite->silhouette = false;
      // The tile map builder sits on the same object as the hero's walls, so it is reached through
      // them; a hero without walls is passed over.
      if (auto* p = hero->getComponent<Player>()) stopEnemyAnnouncements(p->walls.get());
    }
  }
  SaveThePlayersData();
  AudioController::PlayPassThePortal();
  ClientStateStream::clearEnemyList();
  SidePopUp::show("Saved", 1000);
}

bool SceneController::guestMayPassThePortal(const std::string& asked) const {
  engine::Scene* own = scene();
  // With the portal's isFindPlayer flag already up the answer is no, and nothing is logged, unlike
  // the refusals below.
  if (!own || Portal::found().isFindPlayer) return false;
  const std::string next = Portal::nextLevelAfter(own->buildIndex());
  // Accepts the portal word or the exact name of the next level. The emptiness test matters where
  // no next level exists: an empty request would otherwise equal the empty name.
  const bool following = asked == Portal::kPortalWord || (!next.empty() && asked == next);
  bool inPortal = false;
  if (following) {
    // On the host the guest's hero is one whose isTheMainPlayer is false. One such hero held by
    // any portal is enough; the host's own hero standing there does not count.
    for (const Portal* portal : own->findObjectsOfType<Portal>())
      for (engine::GameObject* hero : own->findGameObjectsWithTag("Player"))
        if (const auto* p = hero->getComponent<Player>(); p && !p->isTheMainPlayer && portal->holds(*hero))
          inPortal = true;
  }
  if (!inPortal) {
    const std::string why =
        following ? "the guest's hero is not in the open portal" : "it is not the next level";
    engine::log::warning("SceneController: the joining device asked for \"" + WireLog::printable(asked, 32) +
                         "\"; ignored (" + why + ")");
    engine::Trace::event("peer_level_refused", {{"level", WireLog::printable(asked, 32)}, {"why", why}});
  }
  return inPortal;
}

// ---- records -------------------------------------------------------------------------------

void SceneController::SaveThePlayersData() {
  // The portal's own rule, so a hero following the host stores exactly what the hero who
  // entered stored, records only for the heroes the save mode has.
  Portal::StoreProgress(scene(), /*awardCoins=*/false);
}

// ---- extra life ----------------------------------------------------------------------------

void SceneController::setErrorText(const std::string& message) {
  // A missing panel, "error" object or label drops the message, so the ad callbacks may call this
  // in a scene that has no offer.
  if (engine::GameObject* panel = extraLifeAD.get())
    if (engine::GameObject* error = panel->findDescendant("error"))
      if (auto* label = error->getComponent<engine::Label>()) label->text = message;
}

void SceneController::createRewardedAd(const std::string& unitId) {
  // Set before the load begins, so that a result arriving at once is not overwritten with LOADING.
  loadingRewardAds = AdLoadingState::LOADING;
  *rewardedAd = std::make_unique<engine::ads::RewardedAd>();
  engine::ads::RewardedAd& ad = **rewardedAd;
  ad.onFailedToLoad([this](const std::string&) {
    engine::log::info("Failed to load");
    // Nothing retries by itself; the next press in watchAD starts a new load.
    loadingRewardAds = AdLoadingState::FAIL;
  });
  ad.onLoaded([this] {
    engine::log::info("Ad is loaded");
    loadingRewardAds = AdLoadingState::LOAD;
    setErrorText(kAdReadyText);
  });
  ad.onUserEarnedReward([this](const engine::ads::AdReward&) {
    // CampaignStatistic::start reads this same record when the level is loaded again, so it has to
    // be saved before restartLevel. Without a held record the level still restarts, with the
    // stored one unchanged.
    if (tempData) {
      engine::log::info("extra life: " + std::to_string(tempData->life));
      const std::string key = SaveKeys::playerKey(Session::get().saveSlot, 1);
      if (Save::setSave(key, *tempData)) engine::Trace::event("record_stored", {{"key", key}});
    }
    // Cleared first, since restartLevel would otherwise go to the menu and the earned life would
    // be lost to the player.
    isNoLife = false;
    restartLevel();
  });
  ad.onClosed([this] {
    setErrorText(kWatchAllText);
    // Puts the state back to LOADING, so watchAD shows nothing until the replacement has loaded.
    createRewardedAd(AdvertisingSetup::rewardedUnitId);
  });
  // Called last, when every handler is in place, so that no result can be missed.
  ad.load(unitId);
}

void SceneController::watchAD() {
  switch (loadingRewardAds) {
    case AdLoadingState::LOAD:
      if (*rewardedAd) (*rewardedAd)->show();
      break;
    case AdLoadingState::FAIL:
      // The new attempt sets LOADING, so a further press before its result shows the loading text
      // and does not start another.
      createRewardedAd(AdvertisingSetup::rewardedUnitId);
      setErrorText(kNoConnectionText);
      break;
    case AdLoadingState::LOADING:
      setErrorText(kAdLoadingText);
      break;
  }
}

// ---- end -----------------------------------------------------------------------------------

void SceneController::storeSecondsPlayed() {
  // The device that keeps the records counts; the last portal has counted this level
  // already, and a campaign lost with its last life starts from nothing.
  const float seconds = Session::get().campaignEnd.levelSeconds;
  // Zeroed before the early returns below, so seconds that are not stored are dropped and cannot
  // be counted by a later call.
  Session::get().campaignEnd.levelSeconds = 0.0f;
  if (seconds < 1.0f || isNoLife || Session::mode() == GameModeState::CLIENT_MULTIPLAYER) return;
  if (engine::Scene* own = scene();
      own && own->buildIndex() == LAST_LEVEL_INDEX && Session::get().campaignEnd.reached)
    return;
  const std::string key = SaveKeys::playerKey(Session::get().saveSlot, 1);
  // Read afresh so that what the portal has stored during the level is kept and only the time
  // changes.
  PlayerData record = Save::getSave(key);
  // The fraction is cut off: 75.9 seconds add 75. The total stops at kMaxSecondsPlayed.
  record.secondsPlayed =
      std::min(record.secondsPlayed + static_cast<std::int32_t>(seconds), RecordLimits::kMaxSecondsPlayed);
  Save::setSave(key, record);
}

void SceneController::onDestroy() {
  // Runs while isNoLife and the scene's build index can still be read, as both decide whether the
  // time is stored.
  storeSecondsPlayed();
  freeze_->release();
  WayFinder::ResetSharedState();
  if (scene()) SidePopUp::of(*scene()).route = nullptr;
  // These handlers capture the controller itself, so they must end with it; a later state change
  // would otherwise call into a destroyed object. Some may have been disposed earlier, the outro
  // by clickBackToMenu and the map changes by onOutro.
  intro->dispose();
  gameplay->dispose();
  outro->dispose();
  mapChanged->dispose();
  state->dispose();
  newLevelData->dispose();
  NetworkStateStream::clearEnemyDeathList();
}

}  // namespace game
