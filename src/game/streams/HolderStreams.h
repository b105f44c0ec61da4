// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each state holder keeps behind its calls: the streams of the game state, of the
// network messages both roles receive, and of the client's and the server's own. Each
// holder makes its streams at first use and keeps them for the process; only the holders'
// own files and the tests' support (tests/support/FreshStreams.h, which starts them
// afresh between tests) include this.
#include <string>

#include "engine/core/Vec2.h"
#include "engine/rx/EventStream.h"
#include "engine/rx/ReplayStream.h"
#include "engine/rx/ValueStream.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/ServerStateStream.h"

namespace game {

struct GameStateStream::Streams {
  engine::rx::ValueStream<GameState> state{GameState::INTRO};
};

struct NetworkStateStream::Streams {
  engine::rx::EventStream<MovementInfo> velocityStream;
  engine::rx::EventStream<engine::Vec2> playerPosStream;
  engine::rx::EventStream<engine::Vec2> bombPosStream;
  engine::rx::EventStream<bool> bombExplosionStream;
  engine::rx::EventStream<std::int32_t> playerDeathStream;
  engine::rx::EventStream<MovementInfo> enemyInfoStream;
  engine::rx::EventStream<std::int32_t> enemyDeathStream;
  engine::rx::EventStream<std::int32_t> timerStream;
  engine::rx::EventStream<std::int32_t> pointsStream;
  engine::rx::EventStream<std::string> newLevelData;
  engine::rx::ReplayStream<DetonautSkins> skin{1};
};

struct ClientStateStream::Streams {
  engine::rx::ValueStream<ClientState> subject{ClientState::EMPTY};
  engine::rx::EventStream<DetonautDTO> clientSend;
  /// The map and enemy lists as value streams: a new subscriber gets the live list at once.
  engine::rx::ValueStream<MapListRef> mapStream{std::cref(mapList())};
  engine::rx::ValueStream<EnemyListRef> enemyStream{std::cref(enemyList())};
  engine::rx::EventStream<std::int32_t> powerUpStream;
};

struct ServerStateStream::Streams {
  engine::rx::ValueStream<ServerState> subject{ServerState::NO_BIND};
  engine::rx::EventStream<DetonautDTO> serverSend;
};

}  // namespace game
