// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/rx/Observable.h"
#include "game/persistence/DetonautSkins.h"
#include "game/streams/MovementInfo.h"

namespace test_support {
class FreshStreams;
}

namespace game {

// What arrives from the other device, shared by both roles: the decoders publish here on
// the connection thread, gameplay subscribes (asking for main-thread delivery whenever it
// touches scene objects). Every stream lives from first use until the process ends.
// All streams are event streams unless said otherwise.
class NetworkStateStream {
 public:
  /// The remote hero's movement (PLAYER_MOVE).
  static void setPlayerVelocity(const MovementInfo& info);
  static engine::rx::Observable<MovementInfo> getPlayerVelocity();

  /// The remote hero's position after a power-up pick-up (PLAYER_SYNC).
  static void setPlayerPosition(engine::Vec2 position);
  static engine::rx::Observable<engine::Vec2> getPlayerPosition();

  /// Where the remote hero planted a bomb (BOMB_POSITION).
  static void setBombPosition(engine::Vec2 position);
  static engine::rx::Observable<engine::Vec2> getBombPosition();

  /// The remote hero fired its remote-controlled bomb (BOMB_EXPLOSION); always true.
  static void setBombExplosion();
  static engine::rx::Observable<bool> getBombExplosion();

  /// Player number of a remote hero that died (PLAYER_DEATH).
  static void setPlayerDeath(std::int32_t id);
  static engine::rx::Observable<std::int32_t> getPlayerDeath();

  /// Movement or action of one enemy, by network id (ENEMY_INFO).
  static void setEnemyInfo(const MovementInfo& info);
  static engine::rx::Observable<MovementInfo> getEnemyInfo();

  /// An enemy died or a boss took a hit (ENEMY_DEATH). The id joins the death list before
  /// it is published, so an enemy that starts later can still learn of it.
  static void setEnemyDeath(std::int32_t id);
  static engine::rx::Observable<std::int32_t> getEnemyDeath();
  /// A copy of the ids reported dead since the list was last cleared.
  static std::vector<std::int32_t> enemyDeathList();
  static bool isInEnemyDeathList(std::int32_t id);
  static void clearEnemyDeathList();

  /// The level clock starts (TIMER_SYNC); always 0.
  static void setTimer(std::int32_t time);
  static engine::rx::Observable<std::int32_t> getTimer();

  /// The host's score (POINTS_SYNC).
  static void setPoints(std::int32_t points);
  static engine::rx::Observable<std::int32_t> getPoints();

  /// A scene name to load, or "new level" when a hero passed the portal (NEW_LEVEL_DATA).
  /// The text comes from the peer: it may only be matched against known scene names.
  static void setNewLevelData(const std::string& level);
  static engine::rx::Observable<std::string> getNewLevelData();

  /// The peer's skin (SKIN). Replays the last skin to a new subscriber; nothing before
  /// the first one.
  static void setSkin(DetonautSkins skin);
  static engine::rx::Observable<DetonautSkins> getSkin();

 private:
  // What the holder keeps (HolderStreams.h), made at first use and kept for the process.
  // The tests' support starts it afresh (tests/support/FreshStreams.h); the game never does.
  friend class test_support::FreshStreams;
  struct Streams;
  static std::unique_ptr<Streams>& streams();
};

}  // namespace game
