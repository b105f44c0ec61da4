// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/BaseEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tilemap/Tilemap.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/persistence/Session.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/ServerStateStream.h"

namespace game {

namespace {

// Reports per cell of straight walking are tied to the speed (one per 0.2 s); a fast
// creature still gets a ring long enough to replay a short burst of reports.
constexpr int kMinRemoteSlots = 10;

// The range test comes first, so a heading outside 0..3 counts as blocked instead of indexing past
// the array.
bool isFree(const WayFinder& finder, int direction) {
  return direction >= 0 && direction < 4 && finder.possibleDirections[static_cast<std::size_t>(direction)];
}

}  // namespace

// A null map is ignored, so a map set earlier survives.
void BaseEnemy::setWalls(engine::Tilemap* map) {
  if (map) walls = map;
}

void BaseEnemy::setGround(engine::Tilemap* map) {
  if (map) ground = map;
}

bool BaseEnemy::isClient() { return Session::mode() == GameModeState::CLIENT_MULTIPLAYER; }
bool BaseEnemy::isHost() { return Session::mode() == GameModeState::SERVER_MULTIPLAYER; }

// Needs the final `speed` and `direction`. Speed 2 gives a report every 0.4 units and 10 *
// trunc(2.5) = 20 slots; speed 10 gives 10 * trunc(0.5) = 0, raised to the minimum of 10. At speed
// 0 the division is skipped and the minimum applies.
void BaseEnemy::startBase() {
  speedingMultiplier = speed * 0.1f;
  distanceToSend = speed * 20.0f / 100.0f;
  int slots = 0;
  if (distanceToSend > 0.0f) slots = 10 * static_cast<int>(std::trunc(1.0f / distanceToSend));
  remoteTabLength = std::max(slots, kMinRemoteSlots);
  remoteData.assign(static_cast<std::size_t>(remoteTabLength), MovementInfo{});
  // The indexes restart together with the refilled ring; an old index could lie beyond its new
  // size.
  remoteIndex = actualIndex = countPositionToMove = 0;
  tempPosition = transform().position();
  tempDirection = direction;
}

// `length` is the share of the 100 percent not yet given out. A negative weight gets nothing, and
// one larger than the remainder gets just the remainder.
float BaseEnemy::checkTheProbability(float probability) {
  if (probability < 0.0f) return 0.0f;
  if (probability <= length) {
    length -= probability;
    return probability;
  }
  const float rest = length;
  length = 0.0f;
  return rest;
}

// Earlier weights take precedence: 50, 30, 40, 10 become 50, 30, 20, 0.
void BaseEnemy::FillTabOfProbability() {
  length = 100.0f;
  directionProbability[0] = checkTheProbability(turningProbability);
  directionProbability[1] = checkTheProbability(turnBackProbability);
  directionProbability[2] = checkTheProbability(probabilityOfNotTurning);
  directionProbability[3] = checkTheProbability(turnToPlayerProbability);
  // Whatever is unassigned goes to the last behaviour, so weights 20, 10, 30, 10 become 20, 10,
  // 30, 40 and the sum stays 100.
  directionProbability[3] += length;
  length = 0.0f;
}

// Wraps by one turn at most, which covers a heading 0..3 plus or minus 1 or plus 2: 3 + 1 gives 0,
// and 0 - 1 gives 3.
int BaseEnemy::CorrectDirection(int value) {
  if (value > 3) return value - 4;
  if (value < 0) return value + 4;
  return value;
}

// Picks the behaviour whose running sum first exceeds the draw. With the table 50, 0, 30, 20, a
// draw of 60 passes 50 and stops at 80, so NOT_TURN is tried. If that way is blocked, its 30 is
// struck out and the next draw runs over the remaining 70. Each failure removes a positive weight,
// so the loop ends after four at the latest.
void BaseEnemy::RandomDirectionFromProbability() {
  isRandomlyDirection = false;
  auto draw = [this] {
    randomDirection = engine::Random::range(0, static_cast<int>(std::trunc(maxPercent)));
  };
  draw();
  // The heading is copied because FindWayToPlayer2 may write `direction`; later tries must still
  // turn relative to the original one.
  const int d = direction;
  WayFinder* finder = wayFinder->get();
  while (maxPercent > 0.0f && finder) {
    int k = -1;
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i) {
      sum += directionProbability[static_cast<std::size_t>(i)];
      if (sum > static_cast<float>(randomDirection)) {
        k = i;
        break;
      }
    }
    // Only rounding leaves weight in maxPercent that no behaviour holds; the table is put
    // back below so that later draws are not stuck with it.
    if (k < 0) break;

    int taken = -1;
    switch (static_cast<Probability>(k)) {
      case Probability::TURN_SIDE:
        // The side d + 1 has precedence; d - 1 is taken only when d + 1 is blocked.
        if (isFree(*finder, CorrectDirection(d + 1)))
          taken = CorrectDirection(d + 1);
        else if (isFree(*finder, CorrectDirection(d - 1)))
          taken = CorrectDirection(d - 1);
        break;
      case Probability::TURN_BACK:
        if (isFree(*finder, CorrectDirection(d + 2))) taken = CorrectDirection(d + 2);
        break;
      case Probability::NOT_TURN:
        if (isFree(*finder, CorrectDirection(d))) taken = CorrectDirection(d);
        break;
      case Probability::TURN_TO_PLAYER:
        FindWayToPlayer2();
        if (directionToPlayer != -1 && isFree(*finder, directionToPlayer)) taken = directionToPlayer;
        break;
    }
    if (taken >= 0) {
      direction = taken;
      isRandomlyDirection = true;
      break;
    }
    // The draw range shrinks by exactly the weight struck out, so the remaining behaviours keep
    // their proportions.
    maxPercent -= directionProbability[static_cast<std::size_t>(k)];
    directionProbability[static_cast<std::size_t>(k)] = 0.0f;
    if (maxPercent < 0.0f) maxPercent = 0.0f;
    draw();
  }
  // Restored after success as well, since earlier failed tries may have struck out weights.
  maxPercent = 100.0f;
  FillTabOfProbability();
}

// No collision test happens here: staying in the corridors depends on headings chosen among free
// neighbours. At speed 2, a frame of 0.02 s moves 0.04 units. Any other heading returns without
// touching the position.
void BaseEnemy::Run() {
  const float step = speed * engine::Time::deltaTime();
  engine::Vec2 p = transform().position();
  switch (static_cast<Directions>(direction)) {
    case Directions::UP:
      p.y += step;
      break;
    case Directions::RIGHT:
      p.x += step;
      break;
    case Directions::DOWN:
      p.y -= step;
      break;
    case Directions::LEFT:
      p.x -= step;
      break;
    default:
      return;
  }
  transform().setPosition(p);
}

// Without a route the current heading is kept, and `directionToPlayer` is left at -1.
void BaseEnemy::FindWayToPlayer() {
  WayFinder* finder = wayFinder->get();
  directionToPlayer = finder ? finder->GetDirectionToPlayer() : -1;
  if (directionToPlayer != -1) direction = directionToPlayer;
}

void BaseEnemy::FindWayToPlayer2() {
  WayFinder* finder = wayFinder->get();
  directionToPlayer = finder ? finder->GetDirectionToPlayer2() : -1;
  if (directionToPlayer != -1) direction = directionToPlayer;
}

// The mode is not checked here or in sendDeath, so callers test isHost first.
void BaseEnemy::sendData(engine::Vec2 position, int value) const {
  const MovementInfo info{position, value, id};
  ServerStateStream::send(DetonautDTO(encodeMovementInfo(info), GameInfo::ENEMY_INFO));
}

void BaseEnemy::sendDeath() const {
  ServerStateStream::send(DetonautDTO(formatInt(id), GameInfo::ENEMY_DEATH));
}

// A change of heading is reported at once; straight walking waits until the distance since the
// last report reaches `distanceToSend`.
void BaseEnemy::SendRemoteData() {
  if (!isHost()) return;
  const engine::Vec2 here = transform().position();
  if (direction == tempDirection && engine::Vec2::distance(here, tempPosition) < distanceToSend) return;
  if (direction >= 0 && direction < 4) {
    sendData(here, direction);
    tempDirection = direction;
  } else {
    // A stop is not sent, only remembered, so setting off again counts as a turn even in the old
    // heading.
    tempDirection = kNoMovement;
  }
  tempPosition = here;
}

void BaseEnemy::setRemoteDate(MovementInfo info) { queueRemoteReport(info); }

// When the ring yields no step, position and heading stay as they are.
void BaseEnemy::CheckRemoteData() {
  if (const auto step = stepTowardsRemoteReport(transform().position(), speed)) {
    transform().setPosition(step->position);
    direction = step->direction;
  }
}

bool BaseEnemy::checkIsDeath(std::int32_t search_id) {
  return NetworkStateStream::isInEnemyDeathList(search_id);
}

// The hero list is kept while at least one entry is alive and searched anew only when none is.
bool BaseEnemy::isCollisionAroundPlayers(engine::Vec2 pos) {
  bool anyAlive =
      std::any_of(players.begin(), players.end(), [](const engine::ObjectRef& p) { return p.alive(); });
  if (!anyAlive) {
    players.clear();
    engine::Scene* s = scene() ? scene() : &engine::SceneManager::activeScene();
    for (engine::GameObject* h : s->findGameObjectsWithTag("Player")) players.emplace_back(h);
  }
  for (const engine::ObjectRef& p : players) {
    engine::GameObject* h = p.alive();
    if (!h) continue;
    const engine::Vec2 at = h->transform().position();
    // A square, edges included: a point 3 units off on both axes counts as near, though its
    // straight distance is about 4.2.
    if (pos.x >= at.x - 3.0f && pos.x <= at.x + 3.0f && pos.y >= at.y - 3.0f && pos.y <= at.y + 3.0f)
      return true;
  }
  return false;
}

// Other states leave the flag alone. It starts false, so a creature that checks it waits for
// GAMEPLAY to arrive.
void BaseEnemy::subscribeToGameState() {
  *gameplaySub = GameStateStream::getStream()
                     .filter([](const GameState& s) { return s == GameState::GAMEPLAY; })
                     .subscribe([this](const GameState&) { isGameplay = true; });
  *pauseSub = GameStateStream::getStream()
                  .filter([](const GameState& s) { return s == GameState::PAUSE; })
                  .subscribe([this](const GameState&) { isGameplay = false; });
}

void BaseEnemy::subscribeToRemoteEnemy() {
  // The id is copied into the filters, so it must be set before subscribing; a later setId would
  // not redirect them.
  const std::int32_t mine = id;
  *enemyInfo = NetworkStateStream::getEnemyInfo()
                   .filter([mine](const MovementInfo& m) { return m.id == mine; })
                   .observeOnMainThread()
                   .subscribe([this](const MovementInfo& m) { setRemoteDate(m); });
  *enemyDeath = NetworkStateStream::getEnemyDeath()
                    .filter([mine](const std::int32_t& dead) { return dead == mine; })
                    .observeOnMainThread()
                    .subscribe([this](const std::int32_t&) { onRemoteDeath(); });
}

// The handlers capture `this`, so a creature must call this before it is gone.
void BaseEnemy::disposeSubscriptions() {
  gameplaySub->dispose();
  pauseSub->dispose();
  enemyInfo->dispose();
  enemyDeath->dispose();
}

// Returns null when the scene has no such grid, child or tile map, so callers must cope with
// missing walls.
engine::Tilemap* BaseEnemy::findLevelWalls() const {
  engine::Scene* s = scene() ? scene() : &engine::SceneManager::activeScene();
  engine::GameObject* grid = s->findWithTag("Grid");
  if (!grid) return nullptr;
  engine::GameObject* w = grid->find("Walls");
  return w ? w->getComponent<engine::Tilemap>() : nullptr;
}

// Having no pop-up template yields nothing, whatever the points; a creature worth 0 points with a
// template still gets a pop-up.
std::optional<BaseEnemy::ScorePopUp> BaseEnemy::scorePopUpOf(const engine::GameObject& creature) {
  auto* enemy = creature.getComponent<BaseEnemy>();
  if (!enemy) return std::nullopt;
  engine::GameObject* popUp = enemy->g_points.get();
  if (!popUp) return std::nullopt;
  return ScorePopUp{popUp, enemy->points};
}

}  // namespace game
