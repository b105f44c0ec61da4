// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/rx/Observable.h"
#include "game/persistence/PlayerData.h"
#include "game/streams/BlockInfo.h"
#include "game/streams/ClientState.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/EnemySpawnInfo.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/SharedList.h"

namespace test_support {
class FreshStreams;
}

namespace game {

// The client role: its connection state, its send stream, and what the host announces
// before and during a level. The map, enemy and received-player lists are appended on
// the connection thread and read on the main thread; each is accessed one call at a time.
class ClientStateStream : public NetworkStateStream {
 public:
  using MapList = SharedList<BlockInfo>;
  using EnemyList = SharedList<EnemySpawnInfo>;
  /// What the map and enemy streams carry: the live list itself (it lives for the process).
  /// A subscriber reads it with `snapshot()` and handles only the entries beyond those it
  /// has already handled.
  using MapListRef = std::reference_wrapper<const MapList>;
  using EnemyListRef = std::reference_wrapper<const EnemyList>;

  /// Connection state, a value stream starting at EMPTY.
  static void setState(ClientState state);
  static engine::rx::Observable<ClientState> getStream();
  static ClientState currentState();

  /// Outgoing messages; the connected client transport writes each one.
  static void send(const DetonautDTO& message);
  static engine::rx::Observable<DetonautDTO> onSend();

  /// Appends one announced block (MAP) and republishes the list.
  static void addPointToMap(const BlockInfo& block);
  /// The map list as a value stream: a new subscriber gets it at once, even before any MAP.
  static engine::rx::Observable<MapListRef> getMap();
  /// Empties the list without publishing.
  static void clearMap();
  static std::vector<BlockInfo> map();

  /// Appends one announced enemy (ENEMY_SPAWN) and republishes the list.
  static void addEnemy(const EnemySpawnInfo& enemy);
  static engine::rx::Observable<EnemyListRef> getEnemy();
  /// Empties the list without publishing.
  static void clearEnemyList();
  static std::vector<EnemySpawnInfo> enemy();

  /// A power-up the host gave the client's hero, as a ReceivedBlock code (POWER_UP_SYNC).
  static void setPowerUpStream(std::int32_t code);
  static engine::rx::Observable<std::int32_t> getPowerUpStream();

  /// The player records received before a level (PLAYER_DATA), waiting to be stored.
  static void addTempPlayerData(const PlayerData& data);
  static std::vector<PlayerData> tempPlayerData();
  /// The waiting records, leaving the list empty, in one step.
  static std::vector<PlayerData> takeTempPlayerData();
  static void clearTempPlayerData();

 private:
  // What the holder keeps (HolderStreams.h), made at first use and kept for the process.
  // The tests' support starts it afresh (tests/support/FreshStreams.h); the game never does.
  friend class test_support::FreshStreams;
  struct Streams;
  static std::unique_ptr<Streams>& streams();
  // The lists outlive any stream that refers to them, so they are never made again.
  static MapList& mapList();
  static EnemyList& enemyList();
};

}  // namespace game
