// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/BaseStatistic.h"

#include <charconv>
#include <chrono>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/rx/IntervalTimer.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/Label.h"
#include "game/enemies/Enemy.h"
#include "game/grid/EnemyIds.h"
#include "game/grid/GameMap.h"
#include "game/grid/PrefabTile.h"
#include "game/modes/ChaserRelease.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/persistence/Session.h"
#include "game/player/Player.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/ServerStateStream.h"

namespace game {

namespace {

// Keeps a level's life and time display and runs its countdown. baseStart() finds the labels and
// follows play and pause, campaignClock() counts down once a second, and at zero respawnEnemies()
// lets the chasers loose. followMatchClock() decides when a clock starts: at the first GAMEPLAY on
// a single device or the host, on a timer message on the joining device. The isGameplay flag, set
// by the stream subscriptions, holds the countdown during a pause.
bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

/// The enemy starts hunting the heroes through the distance field.
void setChasing(engine::GameObject& creature) {
  for (auto* enemy : creature.getComponents<Enemy>()) enemy->isFollowThePlayer = true;
}

}  // namespace

// The display has one digit, so 10 or more shows as 9. getLife() reads this label back and then
// returns 9 as well, not the value passed in.
void BaseStatistic::setLife(std::int32_t value) {
  if (auto* label = liveText.get()) label->text = value >= 10 ? "9" : std::to_string(value);
}

// Reads the leading digits only: "7x" gives 7. A null label, an empty text, a leading space or a
// number too large for 32 bits gives 0.
std::int32_t BaseStatistic::numberOn(const engine::Label* label) {
  if (!label) return 0;
  std::int32_t value = 0;
  const std::string& t = label->text;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  return ec == std::errc() ? value : 0;
}

std::int32_t BaseStatistic::getLife() const { return numberOn(liveText.get()); }

void BaseStatistic::setClock(const std::string& time) {
  if (auto* label = clockText.get()) label->text = time;
}

void BaseStatistic::setTime(std::int32_t seconds) { _timeInSec = seconds < 600 ? seconds : 699; }

// Minutes are not padded but seconds are: 65 gives "1:05" and 120 gives "2:00". Expects zero or
// more.
std::string BaseStatistic::clockTextOf(std::int32_t seconds) {
  const std::int32_t minutes = seconds / 60;
  const std::int32_t rest = seconds % 60;
  return std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void BaseStatistic::respawnEnemies() {
  engine::Scene* own = scene();
  if (!own) return;
  // Coin enemies already in the level join the hunt, even when there is no prototype to release
  // below.
  for (engine::GameObject* enemy : own->findGameObjectsWithTag("Enemy"))
    if (contains(enemy->name, "Coin")) setChasing(*enemy);

  engine::GameObject* prototype = enemyWhenTimeEnd.get();
  if (!prototype) {
    engine::Trace::event("enemies_released", {{"count", 0}});
    return;
  }
  // The chasers walk the level's own walls, found the way every level component finds them.
  engine::Tilemap* walls = nullptr;
  if (engine::GameObject* grid = own->findWithTag("Grid"))
    if (engine::GameObject* w = grid->findChild("Walls")) walls = w->getComponent<engine::Tilemap>();

  std::vector<engine::Vec2> heroes;
  // Uses the point at the hero's feet, not the object's own position, as the place the start
  // points are chosen against.
  for (engine::GameObject* hero : own->findGameObjectsWithTag("Player"))
    heroes.push_back(hero->transform().position() - engine::Vec2{0.0f, Player::kFootOffset});
  const std::vector<engine::Vec2> starts =
      chaserStarts(GameMap::active().map, GameMap::active().positionDifference, {kReleaseX, kReleaseY},
                   heroes, kReleasedEnemies);
  for (int i = 0; i < kReleasedEnemies; ++i) {
    // chaserStarts() must return at least kReleasedEnemies entries, since the index is not
    // checked.
    const engine::Vec2 at = starts[static_cast<std::size_t>(i)];
    engine::GameObject& created = own->instantiate(*prototype, at, transform().rotation());
    // The enemy and the spawn message must carry the same id, so the counter is raised only after
    // both have used it: with next at 12, both get 12 and the following chaser gets 13.
    const std::int32_t id = EnemyIds::active().next;
    for (auto* enemy : created.getComponents<TileEnemy>()) {
      if (walls) enemy->setWalls(walls);
      enemy->setId(id);
    }
    setChasing(created);
    // Only the host announces the chaser; a single device has nobody to tell, and the joining
    // device does not get here from its own clock.
    if (Session::mode() == GameModeState::SERVER_MULTIPLAYER)
      ServerStateStream::send(
          DetonautDTO(encodeEnemySpawnInfo(EnemySpawnInfo{at, id, prototype->name}), GameInfo::ENEMY_SPAWN));
    ++EnemyIds::active().next;
    g = &created;
  }
  engine::Trace::event("enemies_released", {{"count", kReleasedEnemies}});
}

// Both subscriptions capture this, so onDestroy() has to end them before the component is gone.
void BaseStatistic::UnSubStreams() {
  gameplaySub->dispose();
  pauseSub->dispose();
}

void BaseStatistic::baseStart() {
  // The labels must be found before setClock() below, which does nothing while clockText is unset.
  if (auto* o = live.get()) liveText = o->getComponentInChildren<engine::Label>(true);
  if (auto* o = clock.get()) clockText = o->getComponentInChildren<engine::Label>(true);
  setClock(clockTextOf(kCampaignSeconds));
  *gameplaySub = GameStateStream::getStream()
                     .filter([](const GameState& s) { return s == GameState::GAMEPLAY; })
                     .subscribe([this](const GameState&) { isGameplay = true; });
  *pauseSub = GameStateStream::getStream()
                  .filter([](const GameState& s) { return s == GameState::PAUSE; })
                  .subscribe([this](const GameState&) { isGameplay = false; });
}

void BaseStatistic::start() { baseStart(); }

// Shows the time first and lowers it afterwards, so a rest of 2 appears as 0:02, 0:01 and 0:00 on
// successive ticks. The chasers come with the 0:00 tick, and the sequence then ends, so they are
// released once per run.
engine::Sequence BaseStatistic::campaignClock() {
  _timeInSec = kCampaignSeconds;
  for (;;) {
    // Play, not merely "not paused": once the level ends (OUTRO) the clock must not run
    // out behind the curtain and let its chasers loose.
    if (isGameplay && GameStateStream::currentState() == GameState::GAMEPLAY) {
      if (_timeInSec <= 0) {
        setClock("0:00");
        timeout = true;
        // The joining device only marks the timeout; chasers created here as well would double
        // those the host announces.
        if (Session::mode() != GameModeState::CLIENT_MULTIPLAYER) respawnEnemies();
        co_return;
      }
      setClock(clockTextOf(_timeInSec));
      --_timeInSec;
    }
    // Outside the condition, so the loop also yields while play is paused; otherwise it would spin
    // forever without giving control back.
    co_await engine::waitSeconds(1.0f);
  }
}

// startClock is expected to start the countdown sequence. The keep-alive runs beside it from this
// call on, whether or not play has begun.
void BaseStatistic::followMatchClock(std::function<void()> startClock) {
  // The keep-alive only says something in a two-device game; a single device sends nothing.
  const GameModeState mode = Session::mode();
  if (mode != GameModeState::SINGLEPLAYER) {
    *syncGame = engine::rx::IntervalTimer::interval(std::chrono::milliseconds(kKeepAliveMilliseconds))
                    .subscribe([mode](const long&) {
                      if (mode == GameModeState::CLIENT_MULTIPLAYER)
                        ClientStateStream::send(DetonautDTO(GameInfo::GAME_SYNC));
                      else
                        ServerStateStream::send(DetonautDTO(GameInfo::GAME_SYNC));
                    });
  }

  // Timer messages are moved to the main thread before they touch sequences. Each one stops the
  // running countdown first, so a repeated message restarts the clock instead of running two at
  // once.
  if (mode == GameModeState::CLIENT_MULTIPLAYER) {
    *timerStream = NetworkStateStream::getTimer().observeOnMainThread().subscribe(
        [this, startClock](const std::int32_t&) {
          stopAllSequences();
          startClock();
        });
  } else {
    *state = GameStateStream::getStream()
                 .filter([](const GameState& s) { return s == GameState::GAMEPLAY; })
                 .first()
                 .subscribe([mode, startClock = std::move(startClock)](const GameState&) {
                   // The host sends the sync before starting its own clock, at the same GAMEPLAY
                   // event. Because of first() above, returning from a pause neither sends it
                   // again nor restarts the countdown.
                   if (mode == GameModeState::SERVER_MULTIPLAYER)
                     ServerStateStream::send(DetonautDTO(GameInfo::TIMER_SYNC));
                   startClock();
                 });
  }
}

// Ends the start triggers and the keep-alive; a countdown that is already running is not stopped
// here.
void BaseStatistic::stopMatchClock() {
  timerStream->dispose();
  state->dispose();
  syncGame->dispose();
}

void BaseStatistic::onDestroy() { UnSubStreams(); }

}  // namespace game
