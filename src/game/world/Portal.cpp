// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/world/Portal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "game/content/sound/AudioController.h"
#include "game/grid/EnemyIds.h"
#include "game/persistence/LevelProgress.h"
#include "game/persistence/PlayerSaves.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"
#include "game/player/Player.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/GameEventStream.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/ServerStateStream.h"
#include "game/ui/SidePopUp.h"
#include "game/world/ActiveTileMap.h"

namespace game {

// Runs a level exit from two inputs: the enemy count stream opens and closes it, and trigger
// callbacks bring in heroes and blasts. A blast leaving the trigger only sets a flag, which
// update() turns into four enemies. A hero standing on the centre of an open portal goes through
// enter(), which stops every hero and then stores progress through SaveThePlayersData() and
// StoreProgress(). The scene's Found flag, shared by all its portals, shuts out further entries
// and blasts after that. Records are loaded, changed in part and stored again, so later steps
// build on what earlier ones wrote.
Portal::Found& Portal::found() { return engine::SceneManager::activeScene().service<Found>(); }

namespace {

constexpr const char* kFirstLevel = "Stage 1-1";

// The trace event appears only when setSave reports success.
void store(const std::string& key, const PlayerData& record) {
  if (Save::setSave(key, record)) engine::Trace::event("record_stored", {{"key", key}});
}

}  // namespace

void Portal::hideInBlock(engine::Tilemap* levelWalls) {
  walls = levelWalls;
  isInDestructibleBlock = true;
}

void Portal::start() {
  canSpanObject = false;
  isSpawnObjects = true;
  found().isFindPlayer = false;
  canDestroy = false;
  isNoEnemy = false;
  countTime = 0.0f;
  isInDestructibleBlock = false;
  // Fetched before subscribing because the callback reads it; it may be null, and the portal then
  // opens without an animation.
  animator = gameObject().getComponent<engine::Animator>();
  *numberOfEnemy = GameEventStream::getNumbersOfEnemyStream().subscribe([this](const std::int32_t& count) {
    // Remembers the previous state so that only a change from closed to open is traced: counts 3,
    // 0, 0 give one event, while 0, 4, 0 give two, since new enemies close the portal again.
    const bool wasOpen = isNoEnemy;
    isNoEnemy = count == 0;
    if (animator) animator->setBool("isActive", isNoEnemy);
    if (isNoEnemy && !wasOpen) engine::Trace::event("portal_opened");
  });
}

void Portal::update() {
  if (!canDestroy) {
    // Strictly more than one second must add up: with half-second frames the sums 0.5 and 1.0 do
    // not arm it, 1.5 does.
    countTime += engine::Time::deltaTime();
    if (countTime > 1.0f) canDestroy = true;
  }
  // Enemies are created here and not in the trigger callback. Several blasts between two updates
  // share the one flag and so call out a single group. In client mode nothing is spawned.
  if (canSpanObject && Session::mode() != GameModeState::CLIENT_MULTIPLAYER) {
    SpawnObject();
    canSpanObject = false;
  }
}

void Portal::onTriggerExit(engine::Collider& other) {
  const engine::GameObject& o = other.gameObject();
  if (o.tag != "Explosion" || !canDestroy || found().isFindPlayer) return;
  const engine::Vec2 mine = transform().position();
  const engine::Vec2 theirs = o.transform().position();
  // Only a blast in the portal's own row or column counts, by exact comparison. For a portal at
  // (3.5, 2.5), a blast at (3.5, 4.5) passes and one at (4.5, 3.5) is ignored.
  if (theirs.x != mine.x && theirs.y != mine.y) return;
  // While the portal counts as hidden, a blast only clears that state; it takes the next one to
  // call enemies.
  if (isInDestructibleBlock)
    isInDestructibleBlock = false;
  else
    canSpanObject = true;
}

void Portal::SpawnObject() {
  engine::Scene* s = scene();
  if (!s || SpawnGameObject.empty()) return;
  random = engine::Random::range(0, static_cast<int>(SpawnGameObject.size()));
  engine::GameObject* kind = SpawnGameObject[static_cast<std::size_t>(random)].get();
  if (!kind) return;
  const engine::Vec2 p = transform().position();
  // Rounding up finds the cell: (3.5, 2.5) gives centre (3.5, 2.5) and corner (3, 2). A position
  // exactly on a cell border falls to the lower cell, so x = 3.0 gives centre 2.5.
  const engine::Vec2 centre{std::ceil(p.x) - 0.5f, std::ceil(p.y) - 0.5f};
  const engine::Vec2 corner{std::ceil(p.x) - 1.0f, std::ceil(p.y) - 1.0f};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& enemy = s->instantiate(*kind, centre, 0.0f);
    g = enemy;
    // Every TileEnemy component on one object gets the same id.
    for (auto* e : enemy.getComponents<TileEnemy>()) {
      e->setId(EnemyIds::active().next);
      e->setWalls(walls.get());
    }
    // The announced id must match the one just set on the enemy, so the shared counter moves on
    // only afterwards. Starting at 10, the four enemies take 10 to 13 and leave 14 for the next.
    SendEnemyPosition(corner, EnemyIds::active().next, kind->name);
    ++EnemyIds::active().next;
  }
}

void Portal::SendEnemyPosition(engine::Vec2 position, std::int32_t id, const std::string& name) {
  ActiveTileMap::SendEnemyPosition(position, id, name);
}

void Portal::sendNewLevelData() {
  ServerStateStream::send(DetonautDTO(kPortalWord, GameInfo::NEW_LEVEL_DATA));
}

void Portal::onTriggerStay(engine::Collider& other) {
  // Being checked while the hero stays, not just on arrival, lets one who is already waiting here
  // enter once the last enemy is gone. In client mode this callback never enters the portal.
  if (Session::mode() == GameModeState::CLIENT_MULTIPLAYER || found().isFindPlayer || !isNoEnemy) return;
  engine::GameObject& o = other.gameObject();
  if (o.tag != "Player") return;
  Player* hero = o.getComponent<Player>();
  if (!hero) return;
  if (auto* a = o.getComponent<engine::Animator>(); a && a->getBool("isPassThePortal")) return;
  if (holds(o)) enter(*hero);
}

bool Portal::holds(const engine::GameObject& hero) const {
  if (!isNoEnemy || !gameObject().activeInHierarchy()) return false;
  // The feet must stand on the portal's centre, not merely touch its cell.
  const engine::Vec2 mine = transform().position();
  // The hero's origin stands kHeroLift above its feet, so that is taken off first. With the portal
  // at (3.5, 2.5), an origin at (3.6, 2.9) puts the feet at y 2.63, 0.13 off, and counts; an
  // origin at (3.5, 3.1) is 0.33 off and does not.
  const engine::Vec2 feet = hero.transform().position();
  return std::fabs(mine.x - feet.x) < kEnterRadius && std::fabs(mine.y - (feet.y - kHeroLift)) < kEnterRadius;
}

void Portal::enter(Player& hero) {
  engine::Scene* s = scene();
  if (!s) return;
  players.clear();
  for (engine::GameObject* each : s->findGameObjectsWithTag("Player")) players.emplace_back(each);
  // Adds the same lift that holds() subtracts, so the feet land exactly on the portal's centre.
  hero.transform().setPosition(transform().position() + engine::Vec2{0.0f, kHeroLift});

  sendNewLevelData();
  GameStateStream::setPlayerState(PlayerState::PASS_PORTAL);

  for (const auto& ref : players) {
    engine::GameObject* each = ref.alive();
    // An object that no longer exists is skipped.
    if (!each) continue;
    if (auto* a = each->getComponent<engine::Animator>()) a->setBool("isPassThePortal", true);
    if (auto* body = each->getComponent<engine::Body>()) body->setVelocity({});
    // Any power-up flash ends: back to the plain sprite material.
    if (auto* sprite = each->getComponent<engine::SpriteRenderer>()) {
      sprite->silhouette = false;
      sprite->color = engine::Color::white();
    }
  }

  player = hero.gameObject();
  // Set before anything is saved: from here onTriggerStay() and onTriggerExit() return early, so a
  // second hero on the portal cannot store progress or earn the coins again.
  found().isFindPlayer = true;
  engine::Trace::event("portal_entered", {{"player", hero.playerNumber}});

  SaveThePlayersData();

  AudioController::PlayPassThePortal();
  ClientStateStream::clearEnemyList();
  // The level builder is looked up on the object that holds the walls tile map; if either is gone,
  // this step is skipped.
  if (engine::Tilemap* w = walls.get())
    if (auto* builder = w->gameObject().getComponent<ActiveTileMap>()) builder->DisposeEnemyStream();
  SidePopUp::show("Saved", 1000);
}

std::string Portal::nextLevelAfter(std::int32_t buildIndex) {
  // The empty result means "no campaign level" and tells StoreProgress() to keep the stored level
  // and award no coins. Indices 0 and 65 give it, while 64 gives the first level.
  if (buildIndex < 1 || buildIndex > LAST_LEVEL_INDEX) return {};
  if (buildIndex == LAST_LEVEL_INDEX) return kFirstLevel;
  // A level the game cannot build yet is no place to continue from: the menu's "continue"
  // would lead nowhere. The campaign goes round to its start instead, until it exists.
  std::string next = GetSceneNameByBuildIndex(buildIndex + 1);
  if (next.empty() || !engine::SceneManager::hasBuilder(next)) return kFirstLevel;
  return next;
}

void Portal::SaveThePlayersData() {
  // Must come first: the ending below reads hero 1's record, which only now holds this level's
  // final points.
  const std::int32_t b = StoreProgress(scene(), /*awardCoins=*/true);
  // Only the campaign's real end starts it over; going round past a level that is not
  // built yet keeps what the heroes have earned.
  if (b != LAST_LEVEL_INDEX) return;
  // What the ending shows, taken before the records start over.
  const PlayerData first = Save::getSave(SaveKeys::playerKey(Session::get().saveSlot, 1));
  Session::get().campaignEnd.reached = true;
  Session::get().campaignEnd.finalScore = first.points;
  Session::get().campaignEnd.bestScore = std::max(first.bestPoints, first.points);
  // The cast drops the fraction: 3600 stored seconds plus 42.9 for this level make 3642.
  Session::get().campaignEnd.secondsPlayed =
      first.secondsPlayed + static_cast<std::int32_t>(Session::get().campaignEnd.levelSeconds);
  for (std::int32_t n = 1; n <= SaveKeys::heroesOf(Session::get().saveSlot); ++n) {
    const std::string key = SaveKeys::playerKey(Session::get().saveSlot, n);
    // Read before the reset wipes it. The higher score wins: a hero with 1500 stored keeps it when
    // the campaign's best is 1200.
    const std::int32_t best = std::max(Save::getSave(key).bestPoints, Session::get().campaignEnd.bestScore);
    Save::setToDefault(key);
    // The best score outlives the campaign it was made in.
    PlayerData fresh = Save::getSave(key);
    fresh.bestPoints = best;
    Save::setSave(key, fresh);
    engine::Trace::event("record_stored", {{"key", key}});
  }
  engine::Trace::event("campaign_finished", {{"score", Session::get().campaignEnd.finalScore},
                                             {"best", Session::get().campaignEnd.bestScore},
                                             {"seconds", Session::get().campaignEnd.secondsPlayed}});
}

std::int32_t Portal::StoreProgress(engine::Scene* s, bool awardCoins) {
  // Without a scene the active one supplies the index; hero fields and the passed level are then
  // skipped, but power-ups and score are still stored.
  const std::int32_t b = s ? s->buildIndex() : engine::SceneManager::activeScene().buildIndex();
  const std::string nextLevel = nextLevelAfter(b);
  // Outside the campaign's build indices there is no next level to store, and a guessed
  // one would send the menu's "continue" somewhere wrong.
  if (nextLevel.empty())
    engine::log::warning("Portal: scene at build index " + std::to_string(b) +
                         " is no campaign level; the level to continue from stays as stored");

  if (s)
    for (engine::GameObject* each : s->findGameObjectsWithTag("Player"))
      if (auto* hero = each->getComponent<Player>()) SavePlayerData(*hero, nextLevel);

  if (awardCoins && !nextLevel.empty()) AddCoins(b);

  // In client mode the power-ups go to the records under TEMP, while the score loop below writes
  // to the save slot in every mode.
  const std::string tempPrefix = Session::mode() == GameModeState::CLIENT_MULTIPLAYER
                                     ? std::string(SaveKeys::TEMP)
                                     : Session::get().saveSlot;
  // A game on one device has one hero: its "second" record would hold nothing but the
  // empty values of a hero that never played.
  const std::int32_t heroes = SaveKeys::heroesOf(Session::get().saveSlot);
  SaveTempPowerUps(SaveKeys::playerKey(tempPrefix, 1), PlayerSaves::GetFirstPlayer());
  if (heroes > 1) SaveTempPowerUps(SaveKeys::playerKey(tempPrefix, 2), PlayerSaves::GetSecondPlayer());

  for (std::int32_t n = 1; n <= heroes; ++n) {
    const std::string key = SaveKeys::playerKey(Session::get().saveSlot, n);
    // Loaded afresh so that the bomb control, layer and power-ups stored under the same key above
    // are kept. Each hero's record gets the same session score.
    PlayerData record = Save::getSave(key);
    record.points = Session::get().points;
    record.bestPoints = Session::get().bestPoints;
    if (!nextLevel.empty()) record.playedLevel = nextLevel;
    // Level select colours each passed level by the difficulty it was passed on.
    if (s) LevelProgress::applyPassedLevel(record, s->name(), record.difficulty);
    store(key, record);
  }
  return b;
}

void Portal::SavePlayerData(const Player& hero, const std::string& /*nextLevel*/) {
  // A hero without its own save key falls back to the one derived from its player number.
  const std::string key = hero.save_str.empty() ? SaveKeys::heroKey(hero.playerNumber) : hero.save_str;
  PlayerData record = Save::getSave(key);
  record.isBombControl = hero.isBombControl;
  record.layer = hero.layer;
  store(key, record);
}

void Portal::SaveTempPowerUps(const std::string& key, const PlayerData& tempSave) {
  // No hero of this run wrote it: the stored power-ups are all there is.
  if (!PlayerSaves::carriesPowerUps(tempSave)) return;
  PlayerData record = Save::getSave(key);
  record.numberOfBombs = tempSave.numberOfBombs;
  record.speed = tempSave.speed;
  record.explosionRange = tempSave.explosionRange;
  store(key, record);
}

std::int32_t Portal::coinsForLevel(std::int32_t b) {
  // Integer division makes the reward grow slowly: levels 1 to 15 that are no multiple of 8 give 1
  // coin, 17 gives (2 + 2) / 2 = 2, and 63 gives 4. Multiples of 8 pay more: 8 gives 9 and 56
  // gives 27. The last level is tested before the general formula, which would give it 30.
  if (b % 8 != 0) return (b / 8 + 2) / 2;
  if (b == LAST_LEVEL_INDEX) return 50;
  return b / 8 * 3 + 6;
}

void Portal::AddCoins(std::int32_t sceneIndex) { saveCoins(coinsForLevel(sceneIndex)); }

void Portal::saveCoins(std::int32_t coins) {
  SidePopUp::show("+" + std::to_string(coins) + " Coin", 1000, ToastImage::COIN);
  ShopSave shop = Save::getShopSave();
  // A stored count near the top of the range must not wrap into debt.
  const std::int64_t total = static_cast<std::int64_t>(shop.coins) + coins;
  // Added in 64 bits and then capped: 2147483640 coins plus 50 stay at 2147483647.
  shop.coins =
      static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
  const bool stored = Save::setShopSave(shop);
  engine::Trace::event("coins_awarded", {{"coins", coins}, {"total", shop.coins}});
  if (stored) engine::Trace::event("record_stored", {{"key", "SHOP"}});
}

std::string Portal::GetSceneNameByBuildIndex(std::int32_t buildIndex) {
  return GetSceneNameFromScenePath(
      engine::SceneManager::scenePathFor(engine::SceneManager::getSceneNameByBuildIndex(buildIndex)));
}

std::string Portal::GetSceneNameFromScenePath(const std::string& scenePath) {
  // "levels/Stage 1-2.scene" gives "Stage 1-2"; a path with neither slash nor dot comes back
  // whole, and an empty one stays empty.
  const std::size_t slash = scenePath.rfind('/');
  const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = scenePath.rfind('.');
  // A dot before the last slash belongs to a folder: the name runs to the end.
  const std::size_t end = (dot == std::string::npos || dot < begin) ? scenePath.size() : dot;
  return scenePath.substr(begin, end - begin);
}

// The subscribed callback captures this portal, so it must be cut off before the object goes, or
// the next enemy count would reach a destroyed one.
void Portal::onDestroy() { numberOfEnemy->dispose(); }

}  // namespace game
