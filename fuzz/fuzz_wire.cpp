// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for everything the other device's bytes reach: the receive loop with both
// receive buffers, both role decoders, and the streams they publish on.
//
// Besides the sanitizers, it checks one property: every message the decoders accept can
// be sent on again in its own frame without closing that frame early, so what a peer makes
// us publish can never corrupt our own outgoing stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "engine/rx/Subscription.h"
#include "game/multiplayer/FrameReceiver.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/MultiplayerTcpServer.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/multiplayer/WireLog.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/NetworkStateStream.h"

namespace {

using namespace game;

void require(bool condition) {
  if (!condition) std::abort();
}

void requireWellFramed(std::string_view payload, GameInfo code) {
  require(DetonautDTO(payload, code).isWellFramed());
}

// Subscribers that re-encode whatever is published, as a sender on this side would.
std::vector<engine::rx::Subscription>& subscriptions() {
  static std::vector<engine::rx::Subscription> all = [] {
    std::vector<engine::rx::Subscription> s;
    s.push_back(NetworkStateStream::getPlayerVelocity().subscribe(
        [](const MovementInfo& m) { requireWellFramed(encodeMovementInfo(m), GameInfo::PLAYER_MOVE); }));
    s.push_back(NetworkStateStream::getEnemyInfo().subscribe(
        [](const MovementInfo& m) { requireWellFramed(encodeMovementInfo(m), GameInfo::ENEMY_INFO); }));
    s.push_back(NetworkStateStream::getBombPosition().subscribe(
        [](const engine::Vec2& v) { requireWellFramed(formatVector2(v), GameInfo::BOMB_POSITION); }));
    s.push_back(NetworkStateStream::getPlayerPosition().subscribe(
        [](const engine::Vec2& v) { requireWellFramed(formatVector2(v), GameInfo::PLAYER_SYNC); }));
    s.push_back(NetworkStateStream::getSkin().subscribe(
        [](const DetonautSkins& skin) { require(isDetonautSkin(static_cast<std::int32_t>(skin))); }));
    s.push_back(ClientStateStream::getPowerUpStream().subscribe(
        [](const std::int32_t& code) { require(code >= 2 && code <= 9); }));
    s.push_back(ClientStateStream::getMap().subscribe([](const ClientStateStream::MapList& list) {
      for (const BlockInfo& b : list.snapshot()) requireWellFramed(encodeBlockInfo(b), GameInfo::MAP);
    }));
    s.push_back(ClientStateStream::getEnemy().subscribe([](const ClientStateStream::EnemyList& list) {
      for (const EnemySpawnInfo& e : list.snapshot())
        requireWellFramed(encodeEnemySpawnInfo(e), GameInfo::ENEMY_SPAWN);
    }));
    return s;
  }();
  return all;
}

void decodeClient(std::span<const std::uint8_t> buffer, int length, GameInfo code) {
  MultiplayerTcpClient::checkData(buffer, length, code);
}

void decodeServer(std::span<const std::uint8_t> buffer, int length, GameInfo code) {
  MultiplayerTcpServer::checkData(buffer, length, code);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    WireLog::setSink([](std::string_view) {});
    return true;
  }();
  (void)quiet;
  (void)subscriptions();

  const std::span<const std::uint8_t> bytes(data, size);

  // The whole input as a byte stream, on both sides.
  FrameReceiver client(MultiplayerTcpClient::kReceiveBufferSize, decodeClient);
  client.feed(bytes);
  FrameReceiver server(MultiplayerTcpServer::kReceiveBufferSize, decodeServer);
  server.feed(bytes);

  // The input as one frame: first byte the code, the rest the payload, straight to the
  // decoders (reaching payloads the framing would have cut at a code byte).
  if (!bytes.empty()) {
    const auto code = static_cast<GameInfo>(bytes[0]);
    const auto payload = bytes.subspan(1);
    MultiplayerTcpClient::checkData(payload, static_cast<int>(payload.size()), code);
    MultiplayerTcpServer::checkData(payload, static_cast<int>(payload.size()), code);
    for (const PlayerData& p : ClientStateStream::tempPlayerData()) {
      requireWellFramed(encodePlayerData(p), GameInfo::PLAYER_DATA);
    }
  }

  // Lists grow with every accepted message; start each input from empty ones.
  ClientStateStream::clearMap();
  ClientStateStream::clearEnemyList();
  ClientStateStream::clearTempPlayerData();
  NetworkStateStream::clearEnemyDeathList();
  return 0;
}
