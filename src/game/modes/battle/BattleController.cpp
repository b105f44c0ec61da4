// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/battle/BattleController.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "game/content/sound/AudioController.h"
#include "game/enemies/WayFinder.h"
#include "game/modes/SceneController.h"
#include "game/modes/battle/BattleDetonaut.h"
#include "game/modes/battle/BattlePositionTrace.h"
#include "game/modes/battle/BattleTileMap.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/persistence/BindingsInUse.h"
#include "game/persistence/Session.h"
#include "game/player/BoundInput.h"
#include "game/player/Player.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/GameStateStream.h"
#include "game/ui/DynamicPopUpPanel.h"
#include "game/ui/SidePopUp.h"

namespace game {

namespace {

// Drives one battle match from the curtain's opening to the next scene load. start() sets INTRO
// and launches PlayAnimationIntro, which hands over to GAMEPLAY; from then on update() calls
// watchMatch each frame, which gathers the heroes and bots and lets judge() rule on them. endMatch
// credits the win and sets OUTRO, and the subscription made in start() answers that by running
// PlayAnimationOutro. The wins live in the session, because the battle scene is loaded anew for
// each match; `matchOver_` keeps a finished match from being judged again.
constexpr std::size_t kLabels = 5;

// Player numbers count from 1, the list from 0: player 2 reads wins[1]. The range is tested before
// the list is read, so number 0, a number past the end or a list still empty gives 0 wins.
std::int32_t winsOf(std::int32_t playerNumber) {
  const auto& wins = Session::get().battleWins;
  const auto i = static_cast<std::size_t>(playerNumber - 1);
  return playerNumber >= 1 && i < wins.size() ? wins[i] : 0;
}

bool skipPressed() {
  using engine::Input;
  if (Input::anyKeyDown() || Input::getMouseButtonDown(0)) return true;
  // The pad's buttons are asked one by one; the first one pressed settles it.
  for (int b = 0; b < engine::kPadButtonCount; ++b)
    if (Input::getButtonDown(b)) return true;
  return false;
}

// A hero counts as dead from the moment its death animation is flagged, while its object may still
// be in the scene. The parameter's existence is asked first, so an animator without it means a
// living hero.
bool heroIsDead(engine::GameObject& o) {
  auto* a = o.getComponent<engine::Animator>();
  return o.isDestroyed() || (a && a->hasParameter("isDeath") && a->getBool("isDeath"));
}

}  // namespace

bool BattleController::isTwoDeviceGame() const { return Session::mode() != GameModeState::SINGLEPLAYER; }

// ---- judging ---------------------------------------------------------------------------

BattleController::Outcome BattleController::judge(const std::vector<Combatant>& list,
                                                  std::int32_t lastHeroKiller, bool heroesPlay) {
  // Only the living are counted. `left` keeps their numbers, because the verdict needs to know who
  // is left and not just how many.
  int heroes = 0;
  std::vector<std::int32_t> left;
  for (const Combatant& c : list) {
    if (!c.alive) continue;
    left.push_back(c.playerNumber);
    if (c.hero) ++heroes;
  }
  // With heroes in the match, play goes on while one of them lives beside somebody else. Without
  // heroes the first half is true from the start, so only the number left decides.
  if ((heroes > 0 || !heroesPlay) && left.size() > 1) return {};
  // A sole survivor wins whoever took the last hero, so the killer matters only from two bots
  // upwards.
  if (left.size() == 1) return {true, left.front()};
  if (left.empty()) return {true, 0};
  // Only bots are left: the one that took the last hero, if it is among them.
  const bool killerLeft = std::find(left.begin(), left.end(), lastHeroKiller) != left.end();
  // Bots 2 and 3 left and `lastHeroKiller` 3: bot 3 wins. If the killer is 1, the hero itself, or
  // a bot that has died since, it is not in `left` and the match is a draw.
  return {true, killerLeft ? lastHeroKiller : 0};
}

void BattleController::creditWin(std::int32_t playerNumber) {
  auto& wins = Session::get().battleWins;
  // The list is empty before the first win of a game, since leaving for the menu clears it.
  if (wins.empty()) wins.assign(kLabels, 0);
  const auto i = static_cast<std::size_t>(playerNumber - 1);
  // A number outside the list credits nobody, which also covers 0, the number of a draw.
  if (playerNumber >= 1 && i < wins.size()) ++wins[i];
}

void BattleController::watchMatch() {
  engine::Scene* s = scene();
  // Judging is limited to GAMEPLAY, so a pause also holds back the settling time below.
  if (!s || *matchOver_ || GameStateStream::currentState() != GameState::GAMEPLAY) return;

  std::vector<Combatant> list;
  bool dying = false;
  // A dead player is met again frame after frame while its object lasts. `fallen_` lets each
  // number through once, so the killer of the last hero is taken from the first sighting and the
  // event is traced once.
  auto fell = [this](std::int32_t number, std::int32_t by, bool hero) {
    if (std::find(fallen_->begin(), fallen_->end(), number) != fallen_->end()) return;
    fallen_->push_back(number);
    if (hero) *lastHeroKiller_ = by;
    engine::Trace::event("battle_player_killed", {{"player", number}, {"by", by}, {"hero", hero}});
  };
  for (engine::GameObject* o : s->findGameObjectsWithTag("Player")) {
    auto* p = o->getComponent<Player>();
    if (!p) continue;
    const bool dead = heroIsDead(*o);
    if (dead) {
      fell(p->playerNumber, p->lastHitBy, true);
      // Dead but not yet removed: the match waits for this object to go before it is called calm.
      dying = dying || !o->isDestroyed();
    }
    // The dead are listed too, marked as not alive; judge() passes over them.
    list.push_back({p->playerNumber, true, !dead});
    *heroesPlay_ = true;
  }
  for (engine::GameObject* o : s->findGameObjectsWithTag("EnemyAI")) {
    auto* b = o->getComponent<BattleDetonaut>();
    if (!b) continue;
    // Bots have their own death test, which also knows a death the animator does not show.
    const bool dead = o->isDestroyed() || b->isDead();
    if (dead) {
      fell(b->playerNumber, b->killedBy, false);
      dying = dying || !o->isDestroyed();
    }
    list.push_back({b->playerNumber, false, !dead});
  }

  // In a battle of several devices the host alone judges: the deaths reach each device at
  // its own moment, and every device must end on the host's winner.
  if (BattleSession::isClient()) {
    // A client still notes the fallen above, but ends the match only on the host's number and does
    // not run judge() or the settling time.
    if (const auto announced = BattleSession::takeMatchResult()) endMatch(*announced);
    return;
  }
  // The verdict is worked out afresh each frame while the blasts burn. If the last player left
  // dies in that time, the win of the frame before becomes a draw.
  const Outcome outcome = judge(list, *lastHeroKiller_, *heroesPlay_);
  if (!outcome.over) {
    settling_->reset();
    return;
  }
  // The blasts of this moment may take another player yet: let them burn out first.
  if (!settling_->has_value()) *settling_ = 0.0f;
  **settling_ += engine::Time::deltaTime();
  // Calm needs both: no fallen player still in the scene and no explosion left.
  const bool calm = !dying && s->findGameObjectsWithTag("Explosion").empty();
  // A match that is calm at once ends in this same frame. Otherwise it waits, but for no more than
  // kSettleSeconds, so an object that never goes away cannot hold up the end.
  if (!calm && **settling_ < kSettleSeconds) return;
  endMatch(outcome.winner);
}

void BattleController::endMatch(std::int32_t winnerNumber) {
  *matchOver_ = true;
  // The host announces a draw as well, as number 0; the clients wait for this message to end their
  // own match.
  if (BattleSession::isHost()) BattleSession::send(battlewire::matchResult(winnerNumber));
  if (winnerNumber > 0) {
    // Credited before OUTRO is set, so the score screen already counts this win.
    creditWin(winnerNumber);
    engine::Trace::event("battle_match_won", {{"player", winnerNumber}, {"wins", winsOf(winnerNumber)}});
    if (auto* r = result.get()) r->text = BattleTileMap::placeName(winnerNumber) + " wins the match";
  } else {
    engine::Trace::event("battle_match_drawn", {});
    if (auto* r = result.get()) r->text = "Draw";
  }
  // The next match starts from fresh announcements.
  ClientStateStream::clearEnemyList();
  ClientStateStream::clearMap();
  // This state is what the subscription from start() waits for; it starts the closing animation.
  GameStateStream::setState(GameState::OUTRO);
}

// ---- labels ----------------------------------------------------------------------------

void BattleController::SetPlayers() {
  for (auto& label : players)
    if (auto* l = label.get()) l->gameObject().setActive(false);
  // The clamp keeps the index within the five labels whatever the settings hold. With 3 players,
  // players[0] to players[2] are shown.
  const auto shown = static_cast<std::size_t>(std::clamp(Session::get().battle.numberOfPlayers, 0, 5));
  for (std::size_t k = 0; k < shown; ++k)
    if (auto* l = players[k].get()) l->gameObject().setActive(true);
}

// Called from the outro behind the closed curtain. Besides the texts it sets `isEndGame`, by which
// the outro then chooses between the menu and another match.
void BattleController::SetPlayersWins() {
  const std::int32_t n = std::clamp(Session::get().battle.numberOfPlayers, 0, 5);
  for (std::int32_t k = 0; k < n; ++k) {
    engine::Label* label = players[static_cast<std::size_t>(k)].get();
    if (!label) continue;
    const std::int32_t count = winsOf(k + 1);
    const std::string name = BattleTileMap::placeName(k + 1);
    // Exactly the chosen number: the game ends when a player reaches it.
    if (Session::get().battle.wins == count) {
      // `isEndGame` is still false the first time, so calling this again does not trace the same
      // victory twice.
      if (!isEndGame) engine::Trace::event("battle_won", {{"player", k + 1}, {"wins", count}});
      isEndGame = true;
      if (auto* w = winner.get()) w->text = name + " wins the game";
    }
    label->text = name + ": " + std::to_string(count) + (count == 1 ? " win" : " wins");
  }
}

std::vector<std::string> BattleController::seatHints(std::int32_t humans) {
  const ControlBindings& bindings = BindingsInUse::current();
  std::vector<std::string> hints;
  std::string padsOnly;
  // Place 1 gets no hint. The bindings are stored from 0, so place 2 reads battle[1].
  for (std::int32_t place = 2; place <= humans && place <= kBattlePlaces; ++place) {
    const std::string keys = keysHint(bindings.battle[static_cast<std::size_t>(place - 1)]);
    const std::string name = "P" + std::to_string(place);
    if (!keys.empty())
      hints.push_back(name + ": " + keys);
    else
      padsOnly += (padsOnly.empty() ? "" : ", ") + name;
  }
  // A comma in the collected names means more than one place: "P3" becomes "P3: a game pad", while
  // "P3, P4" becomes "P3, P4: game pads".
  if (!padsOnly.empty())
    hints.push_back(padsOnly + (padsOnly.find(',') == std::string::npos ? ": a game pad" : ": game pads"));
  return hints;
}

// ---- curtain ---------------------------------------------------------------------------

engine::Sequence BattleController::fadeCurtain(float target, float step) {
  // The pause between two steps. With animationTimeInSeconds at 1 and a step of 0.01, a full fade
  // asks for about 100 waits of 1/60 second, some 1.7 seconds.
  const float wait = animationTimeInSeconds / 60.0f;
  // The side of the target the opacity is on gives the step its sign, so one loop both opens and
  // closes the curtain. Without a curtain the fade is over at once.
  while (curtain && (target > curtainOpacity() ? curtainOpacity() < target : curtainOpacity() > target)) {
    // Players judge waits harshly: any key or click finishes the fade.
    if (skipPressed()) {
      setCurtainOpacity(target);
      break;
    }
    setCurtainOpacity(curtainOpacity() + (target > curtainOpacity() ? step : -step));
    co_await engine::waitSeconds(wait);
  }
}

engine::Sequence BattleController::PlayAnimationIntro() {
  if (auto* t = text.get()) t->setActive(false);
  if (auto* b = background.get()) b->setActive(false);
  co_await fadeCurtain(0.0f, 0.01f);
  // Play must not start under an open pause panel. Continue() puts INTRO back while `started_` is
  // false, and that lets this sequence go on.
  co_await engine::waitUntil([] { return GameStateStream::currentState() != GameState::PAUSE; });
  // Whoever left for the menu meanwhile has set OUTRO; going on would overwrite it with GAMEPLAY.
  if (GameStateStream::currentState() != GameState::INTRO) co_return;
  GameStateStream::setState(GameState::GAMEPLAY);
  *started_ = true;
  AudioController::PlayCampaignMusic();
  // Several people at one keyboard: who steers with what, as the keys are bound now.
  if (!isTwoDeviceGame() && BattleTileMap::localHumans() >= 2)
    for (const std::string& hint : seatHints(BattleTileMap::localHumans())) SidePopUp::show(hint, 4000);
  int heroes = 0;
  int bots = 0;
  if (engine::Scene* s = scene()) {
    heroes = static_cast<int>(s->findGameObjectsWithTag("Player").size());
    bots = static_cast<int>(s->findGameObjectsWithTag("EnemyAI").size());
  }
  const BattleTileMap* arena = scene() ? scene()->findObjectOfType<BattleTileMap>(true) : nullptr;
  engine::Trace::event("battle_match_started", {{"players", Session::get().battle.numberOfPlayers},
                                                {"humans", heroes},
                                                {"bots", bots},
                                                {"wins", Session::get().battle.wins},
                                                {"arena", arena ? arena->arena : std::string()}});
}

engine::Sequence BattleController::PlayAnimationOutro() {
  // The curtain closes over the arena first, so that the labels are rewritten and shown unseen. It
  // then opens on the scores and closes again before the next scene loads.
  co_await fadeCurtain(1.0f, 0.01f);
  SetPlayersWins();
  if (auto* t = text.get()) t->setActive(true);
  if (auto* b = background.get()) b->setActive(true);
  if (isEndGame) {
    for (auto& label : players)
      if (auto* l = label.get()) l->gameObject().setActive(false);
    if (auto* w = winner.get()) w->gameObject().setActive(true);
  }
  co_await fadeCurtain(0.0f, 0.01f);
  co_await fadeCurtain(1.0f, 0.01f);
  if (isEndGame) {
    // Back to the menu as "Back to menu" goes: the other device learns at once that the
    // game is over, rather than when its connection times out.
    SceneController::abortAllThreads();
    // The next game must count from zero. Between matches of one game the list is kept, which is
    // how wins add up.
    Session::get().battleWins.clear();
    engine::SceneManager::loadScene(kMenuScene);
  } else {
    engine::SceneManager::loadScene(kBattleScene);
  }
}

// ---- pause -----------------------------------------------------------------------------

void BattleController::pause() {
  GameStateStream::setState(GameState::PAUSE);
  if (auto* controls = screenControls.get()) controls->setActive(false);
  if (engine::GameObject* panel = pausePanel.get()) panel->setActive(true);
}

void BattleController::Continue() {
  // A second press on the button finds another state and changes nothing.
  if (GameStateStream::currentState() != GameState::PAUSE) return;
  if (engine::GameObject* panel = pausePanel.get()) panel->setActive(false);
  if (auto* controls = screenControls.get()) controls->setActive(true);
  // Paused during the intro: the intro itself starts play once it has run.
  GameStateStream::setState(*started_ ? GameState::GAMEPLAY : GameState::INTRO);
}

void BattleController::BackToMenu() {
  SceneController::abortAllThreads();
  *matchOver_ = true;
  // Must come before OUTRO is set below, or that state would start the score screen of a match
  // that was abandoned.
  outro->dispose();
  Session::get().battleWins.clear();
  ClientStateStream::clearEnemyList();
  ClientStateStream::clearMap();
  GameStateStream::setState(GameState::OUTRO);
  engine::SceneManager::loadScene(kMenuScene);
}

void BattleController::onApplicationFocus(bool focused) {
  if (isTwoDeviceGame()) return;
  // The window's first focus is no change; every later one pauses a match in play.
  if (!focused) *focusLost_ = true;
  // Once the focus has been lost, its return passes here too: if it went during the intro and
  // comes back in play, the match pauses then. In a match already paused the state test below
  // stops it.
  if (focused && !*focusLost_) return;
  if (GameStateStream::currentState() == GameState::GAMEPLAY) pause();
}

// ---- life ------------------------------------------------------------------------------

void BattleController::start() {
  // A label missing from the canvas leaves its reference empty, which is why each use tests it
  // first.
  for (std::size_t k = 0; k < kLabels; ++k)
    if (engine::GameObject* o = gameObject().find("Text/player" + std::to_string(k + 1)))
      players[k] = o->getComponent<engine::Label>();
  if (engine::GameObject* o = gameObject().find("Text/winner")) winner = o->getComponent<engine::Label>();
  if (engine::GameObject* o = gameObject().find("Text/result")) result = o->getComponent<engine::Label>();
  findScreenParts();
  // A reference that is already set is kept; the search by name is only the fallback.
  if (!pausePanel) pausePanel = gameObject().findChild("Pause");
  if (!screenControls && scene()) screenControls = scene()->find("Screen Controls");
  if (auto* panel = pausePanel.get()) panel->setActive(false);

  routeSidePopUps(_dynamicPopUpPanel);

  SetPlayers();
  if (auto* w = winner.get()) w->gameObject().setActive(false);
  // Set before the intro starts, which gives up in any state but INTRO or PAUSE. It also replaces
  // the OUTRO left by the previous match before the subscription below listens for one.
  GameStateStream::setState(GameState::INTRO);
  startSequence(PlayAnimationIntro());
  *outro = GameStateStream::getStream()
               .filter([](const GameState& s) { return s == GameState::OUTRO; })
               .first()
               .subscribe([this](const GameState&) { startSequence(PlayAnimationOutro()); });
}

void BattleController::update() {
  // Escape, a game pad's Back, or a pause key or button a player bound; in the pause panel
  // its navigator takes them.
  const bool back = BoundInput::pausePressed();
  if (back && GameStateStream::currentState() == GameState::GAMEPLAY) {
    if (isTwoDeviceGame())
      BackToMenu();
    else
      pause();
  }
  // Harmless after either branch above: BackToMenu has set `matchOver_` and pause() has left
  // GAMEPLAY, so it returns at once.
  watchMatch();
}

void BattleController::lateUpdate() {
  // After every mover of the frame: where each one is drawn.
  if (engine::Scene* s = scene()) traceDrawnPositions(*s);
}

void BattleController::onDestroy() {
  // The game state stream is shared and outlives this controller, while the subscription's
  // callback holds `this`.
  outro->dispose();
  mapChanged->dispose();
  endSidePopUpRoute();
  WayFinder::ResetSharedState();
}

}  // namespace game
