// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/streams/NetworkStateStream.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/streams/HolderStreams.h"
#include "game/streams/PeerLimits.h"
#include "game/streams/SharedList.h"

namespace game {

namespace {

// Appended on the connection thread, read by enemies starting on the main thread.
SharedList<std::int32_t>& deathList() {
  // Either thread may make the first call; the language guarantees that a function static is still
  // built only once.
  static SharedList<std::int32_t> list(PeerLimits::kDeaths);
  return list;
}

}  // namespace

// Callers fetch the streams through this function each time instead of keeping a pointer, because
// the befriended test support can replace the object behind it.
std::unique_ptr<NetworkStateStream::Streams>& NetworkStateStream::streams() {
  static auto instance = std::make_unique<Streams>();
  return instance;
}

// This pair sets the pattern for those below: the setter publishes on the calling thread and the
// getter hands out the same stream for subscribing. Nothing is stored for latecomers, so a
// subscriber has to be in place before the message arrives.
void NetworkStateStream::setPlayerVelocity(const MovementInfo& info) {
  streams()->velocityStream.publish(info);
}
engine::rx::Observable<MovementInfo> NetworkStateStream::getPlayerVelocity() {
  return streams()->velocityStream.asObservable();
}

void NetworkStateStream::setPlayerPosition(engine::Vec2 position) {
  streams()->playerPosStream.publish(position);
}
engine::rx::Observable<engine::Vec2> NetworkStateStream::getPlayerPosition() {
  return streams()->playerPosStream.asObservable();
}

void NetworkStateStream::setBombPosition(engine::Vec2 position) {
  streams()->bombPosStream.publish(position);
}
engine::rx::Observable<engine::Vec2> NetworkStateStream::getBombPosition() {
  return streams()->bombPosStream.asObservable();
}

// The message carries no data, so the value is only a signal.
void NetworkStateStream::setBombExplosion() { streams()->bombExplosionStream.publish(true); }
engine::rx::Observable<bool> NetworkStateStream::getBombExplosion() {
  return streams()->bombExplosionStream.asObservable();
}

void NetworkStateStream::setPlayerDeath(std::int32_t id) { streams()->playerDeathStream.publish(id); }
engine::rx::Observable<std::int32_t> NetworkStateStream::getPlayerDeath() {
  return streams()->playerDeathStream.asObservable();
}

void NetworkStateStream::setEnemyInfo(const MovementInfo& info) { streams()->enemyInfoStream.publish(info); }
engine::rx::Observable<MovementInfo> NetworkStateStream::getEnemyInfo() {
  return streams()->enemyInfoStream.asObservable();
}

// Records the id first and announces it second. An enemy already running learns of the death from
// the stream, one that starts later from the list.
void NetworkStateStream::setEnemyDeath(std::int32_t id) {
  const auto outcome = deathList().append(id);
  if (outcome == SharedList<std::int32_t>::Append::FirstDropped)
    engine::log::warning("the other device reported more deaths than a level holds (" +
                         std::to_string(deathList().capacity()) + "); the rest are left out");
  // A dropped id is not published either, so subscribers are never told of a death that the list
  // does not hold.
  if (outcome == SharedList<std::int32_t>::Append::Added) streams()->enemyDeathStream.publish(id);
}
engine::rx::Observable<std::int32_t> NetworkStateStream::getEnemyDeath() {
  return streams()->enemyDeathStream.asObservable();
}
std::vector<std::int32_t> NetworkStateStream::enemyDeathList() { return deathList().snapshot(); }
// Asks the list itself in one call, which spares the copy that enemyDeathList() makes.
bool NetworkStateStream::isInEnemyDeathList(std::int32_t id) { return deathList().contains(id); }
// Publishes nothing, and deaths already delivered to subscribers stay delivered.
void NetworkStateStream::clearEnemyDeathList() { deathList().clear(); }

void NetworkStateStream::setTimer(std::int32_t time) { streams()->timerStream.publish(time); }
engine::rx::Observable<std::int32_t> NetworkStateStream::getTimer() {
  return streams()->timerStream.asObservable();
}

void NetworkStateStream::setPoints(std::int32_t points) { streams()->pointsStream.publish(points); }
engine::rx::Observable<std::int32_t> NetworkStateStream::getPoints() {
  return streams()->pointsStream.asObservable();
}

void NetworkStateStream::setNewLevelData(const std::string& level) { streams()->newLevelData.publish(level); }
engine::rx::Observable<std::string> NetworkStateStream::getNewLevelData() {
  return streams()->newLevelData.asObservable();
}

// Unlike the event streams above, this one keeps its last value: after two skins, a late
// subscriber gets the second at once, so it does not matter whether the skin or the subscriber
// comes first.
void NetworkStateStream::setSkin(DetonautSkins skin) { streams()->skin.publish(skin); }
engine::rx::Observable<DetonautSkins> NetworkStateStream::getSkin() { return streams()->skin.asObservable(); }

}  // namespace game
