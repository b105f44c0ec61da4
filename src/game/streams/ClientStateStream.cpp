// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/streams/ClientStateStream.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/streams/HolderStreams.h"
#include "game/streams/PeerLimits.h"

namespace game {

namespace {

// Holds the client role's state and passes on what the host announces. Blocks and enemies go into
// bounded shared lists, and each accepted entry is followed by a publish of a reference to the
// live list, which subscribers then read themselves. Player records have no stream: they wait in
// their list until taken or cleared. The lists stand apart from the streams object, which refers
// to two of them.
SharedList<PlayerData>& tempPlayerList() {
  static SharedList<PlayerData> list(PeerLimits::kPlayers);
  return list;
}

/// Appends to a list the host fills; true when it took the entry. The first entry a full
/// list leaves out is logged, once until the list is emptied.
template <typename T>
bool appendFromHost(SharedList<T>& list, T entry, const char* what) {
  const auto outcome = list.append(std::move(entry));
  // Only the first drop is logged; later drops give a different outcome and pass silently, so a
  // flood of messages cannot flood the log.
  if (outcome == SharedList<T>::Append::FirstDropped)
    engine::log::warning("the host announced more " + std::string(what) + " than a level holds (" +
                         std::to_string(list.capacity()) + "); the rest are left out");
  // Both kinds of drop give false, which keeps callers from republishing an unchanged list.
  return outcome == SharedList<T>::Append::Added;
}

}  // namespace

ClientStateStream::MapList& ClientStateStream::mapList() {
  static MapList list(PeerLimits::kBlocks);
  return list;
}

ClientStateStream::EnemyList& ClientStateStream::enemyList() {
  static EnemyList list(PeerLimits::kEnemies);
  return list;
}

// Building Streams calls mapList() and enemyList(), so both lists are complete before it and, as
// function statics, are destroyed after it.
std::unique_ptr<ClientStateStream::Streams>& ClientStateStream::streams() {
  static auto instance = std::make_unique<Streams>();
  return instance;
}

void ClientStateStream::setState(ClientState state) { streams()->subject.publish(state); }
engine::rx::Observable<ClientState> ClientStateStream::getStream() {
  return streams()->subject.asObservable();
}
ClientState ClientStateStream::currentState() { return streams()->subject.value(); }

void ClientStateStream::send(const DetonautDTO& message) { streams()->clientSend.publish(message); }
engine::rx::Observable<DetonautDTO> ClientStateStream::onSend() {
  return streams()->clientSend.asObservable();
}

void ClientStateStream::addPointToMap(const BlockInfo& block) {
  // The append has to come first: the publish carries a reference, so a subscriber reading the
  // list during it must already find the new block.
  if (appendFromHost(mapList(), block, "blocks")) streams()->mapStream.publish(std::cref(mapList()));
}
engine::rx::Observable<ClientStateStream::MapListRef> ClientStateStream::getMap() {
  return streams()->mapStream.asObservable();
}
void ClientStateStream::clearMap() { mapList().clear(); }
std::vector<BlockInfo> ClientStateStream::map() { return mapList().snapshot(); }

void ClientStateStream::addEnemy(const EnemySpawnInfo& enemy) {
  if (appendFromHost(enemyList(), enemy, "enemies")) streams()->enemyStream.publish(std::cref(enemyList()));
}
engine::rx::Observable<ClientStateStream::EnemyListRef> ClientStateStream::getEnemy() {
  return streams()->enemyStream.asObservable();
}
void ClientStateStream::clearEnemyList() { enemyList().clear(); }
std::vector<EnemySpawnInfo> ClientStateStream::enemy() { return enemyList().snapshot(); }

void ClientStateStream::setPowerUpStream(std::int32_t code) { streams()->powerUpStream.publish(code); }
engine::rx::Observable<std::int32_t> ClientStateStream::getPowerUpStream() {
  return streams()->powerUpStream.asObservable();
}

// The outcome can be ignored here, since there is no stream to publish on.
void ClientStateStream::addTempPlayerData(const PlayerData& data) {
  appendFromHost(tempPlayerList(), data, "player records");
}
std::vector<PlayerData> ClientStateStream::tempPlayerData() { return tempPlayerList().snapshot(); }
// Separate snapshot and clear calls could lose a record that the connection thread appends between
// them.
std::vector<PlayerData> ClientStateStream::takeTempPlayerData() { return tempPlayerList().take(); }
void ClientStateStream::clearTempPlayerData() { tempPlayerList().clear(); }

}  // namespace game
