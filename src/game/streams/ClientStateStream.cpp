#include "game/streams/ClientStateStream.h"

#include <memory>

#include "engine/rx/EventStream.h"
#include "engine/rx/ValueStream.h"

namespace game {

namespace {

// The lists outlive any stream that refers to them, so they are never recreated.
ClientStateStream::MapList& mapList() {
  static ClientStateStream::MapList list;
  return list;
}

ClientStateStream::EnemyList& enemyList() {
  static ClientStateStream::EnemyList list;
  return list;
}

SharedList<PlayerData>& tempPlayerList() {
  static SharedList<PlayerData> list;
  return list;
}

struct Streams {
  engine::rx::ValueStream<ClientState> subject{ClientState::EMPTY};
  engine::rx::EventStream<DetonautDTO> clientSend;
  engine::rx::ValueStream<ClientStateStream::MapListRef> mapStream{std::cref(mapList())};
  engine::rx::ValueStream<ClientStateStream::EnemyListRef> enemyStream{std::cref(enemyList())};
  engine::rx::EventStream<std::int32_t> powerUpStream;
};

std::unique_ptr<Streams>& streams() {
  static auto instance = std::make_unique<Streams>();
  return instance;
}

}  // namespace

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
  mapList().append(block);
  streams()->mapStream.publish(std::cref(mapList()));
}
engine::rx::Observable<ClientStateStream::MapListRef> ClientStateStream::getMap() {
  return streams()->mapStream.asObservable();
}
void ClientStateStream::clearMap() { mapList().clear(); }
std::vector<BlockInfo> ClientStateStream::map() { return mapList().snapshot(); }

void ClientStateStream::addEnemy(const EnemySpawnInfo& enemy) {
  enemyList().append(enemy);
  streams()->enemyStream.publish(std::cref(enemyList()));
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

void ClientStateStream::addTempPlayerData(const PlayerData& data) { tempPlayerList().append(data); }
std::vector<PlayerData> ClientStateStream::tempPlayerData() { return tempPlayerList().snapshot(); }
std::vector<PlayerData> ClientStateStream::takeTempPlayerData() { return tempPlayerList().take(); }
void ClientStateStream::clearTempPlayerData() { tempPlayerList().clear(); }

void ClientStateStream::resetForTests() {
  streams() = std::make_unique<Streams>();
  mapList().clear();
  enemyList().clear();
  tempPlayerList().clear();
}

}  // namespace game
