// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a battle keeps on this device between its start and its end: the role, the places
// and their owners, the settings, the result, the lobby as the host last told it, and the
// streams the match listens on. The network session holds the one instance
// (NetworkSession::battleSession); only BattleSession.cpp reads or writes it.
//
// Threads: the match is read and written under `mutex` by the main thread and the
// connection's reading thread; the streams guard themselves. Whoever holds `mutex` may take
// the battle clock's (BattleClockState.h), never the other way round.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/rx/EventStream.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/multiplayer/battle/BattleWire.h"

namespace game {

struct BattleSessionState {
  /// Made again at each start and end of a battle.
  struct Match {
    BattleSession::Role role = BattleSession::Role::None;
    int device = -1;
    int localPlayers = 1;
    std::string name;
    std::vector<int> owners;
    battlewire::Settings settings;
    std::optional<int> result;
    std::vector<battlewire::LobbyEntry> lobby;
  };

  struct Streams {
    engine::rx::EventStream<BattleSession::Move> moves;
    engine::rx::EventStream<BattleSession::Bomb> bombs;
    engine::rx::EventStream<int> detonations;
    engine::rx::EventStream<int> deaths;
    engine::rx::EventStream<battlewire::PlaceLeft> left;
  };

  std::mutex mutex;
  Match match;
  Streams streams;
};

}  // namespace game
