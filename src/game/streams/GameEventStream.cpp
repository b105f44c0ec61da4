// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/streams/GameEventStream.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneService.h"
#include "engine/rx/EventStream.h"
#include "engine/rx/ValueStream.h"

namespace game {

namespace {

// Keeps the level's event streams, enemy count and respawn flag together in one service of the
// active scene. Each static call looks that service up again, so publishers and subscribers meet
// only while the same scene is active. A change of the enemy count updates the stored count, then
// the flag, then publishes the result.
struct Streams : engine::SceneService {
  explicit Streams(engine::Scene&) {}
  engine::rx::EventStream<bool> mapChangedStream;
  engine::rx::EventStream<Directions> player1DirectionStream;
  engine::rx::EventStream<Directions> player2DirectionStream;
  engine::rx::ValueStream<std::int32_t> numbersOfEnemyStream{0};
  std::int32_t enemyLeft = 0;
  bool haveMonstersBeenRespawned = false;
};

// The running level's.
Streams* streams() { return &engine::SceneManager::activeScene().service<Streams>(); }

}  // namespace

// The stream belongs to the scene active at this call, so code of a new level has to subscribe
// again.
engine::rx::Observable<bool> GameEventStream::getMapChangedStream() {
  return streams()->mapChangedStream.asObservable();
}

void GameEventStream::setMapChangedStream() { streams()->mapChangedStream.publish(true); }

engine::rx::Observable<Directions> GameEventStream::getPlayer1DirectionStream() {
  return streams()->player1DirectionStream.asObservable();
}

void GameEventStream::setPlayer1DirectionStream(Directions direction) {
  streams()->player1DirectionStream.publish(direction);
}

engine::rx::Observable<Directions> GameEventStream::getPlayer2DirectionStream() {
  return streams()->player2DirectionStream.asObservable();
}

void GameEventStream::setPlayer2DirectionStream(Directions direction) {
  streams()->player2DirectionStream.publish(direction);
}

engine::rx::Observable<std::int32_t> GameEventStream::getNumbersOfEnemyStream() {
  return streams()->numbersOfEnemyStream.asObservable();
}

void GameEventStream::setNumbersOfEnemyStream(std::int32_t number) {
  Streams& level = *streams();
  // Widened so that no sequence of changes can overflow the count.
  const std::int64_t next = static_cast<std::int64_t>(level.enemyLeft) + number;
  // With a count of 0, a change of -1 leaves 0; at INT32_MAX, a change of +1 leaves INT32_MAX.
  level.enemyLeft = next < 0 ? 0 : (next > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(next));
  // Set before the publish, so a subscriber that checks the flag while handling the count sees it
  // up to date. It stays true when the count returns to 0.
  if (level.enemyLeft > 0) level.haveMonstersBeenRespawned = true;
  level.numbersOfEnemyStream.publish(level.enemyLeft);
}

std::int32_t GameEventStream::enemyLeft() { return streams()->enemyLeft; }

bool GameEventStream::haveMonstersBeenRespawned() { return streams()->haveMonstersBeenRespawned; }

}  // namespace game
