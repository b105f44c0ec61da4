// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding speed of the wire: a long stream of mixed frames, as a level sends them, fed
// through the receive loop and a role's decoder onto the network streams.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/rx/Subscription.h"
#include "game/multiplayer/FrameReceiver.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/MultiplayerTcpServer.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/NetworkStateStream.h"

namespace {

using namespace game;

// Builds long byte streams of wire frames ahead of time and measures how fast each role decodes
// them. hostStream and clientStream encode messages and append them back to back to a Stream,
// which also counts the frames so that throughput can be reported. Each benchmark feeds those
// bytes to a FrameReceiver whose handler is the checkData of the client or the server. The
// subscribers on NetworkStateStream add what is published to a local sink, so they have to be
// attached before the first feed.
struct Stream {
  std::vector<std::uint8_t> bytes;
  std::int64_t frames = 0;

  void add(const DetonautDTO& message) {
    // Only the first len bytes of data are copied, so anything behind them stays out of the
    // stream.
    bytes.insert(bytes.end(), message.data.begin(), message.data.begin() + message.len);
    ++frames;
  }
};

// What a host sends during play, mostly movement, with the level set-up messages mixed in.
Stream hostStream(int rounds) {
  Stream s;
  for (int i = 0; i < rounds; ++i) {
    // The remainders 29 and 11 share no factor, so a position repeats only after 319 rounds. Round
    // 30 gives x = 1.5 and y = 4.75.
    const float x = static_cast<float>(i % 29) + 0.5f;
    const float y = static_cast<float>(i % 11) - 3.25f;
    s.add(DetonautDTO(encodeMovementInfo({{x, y}, i % 5, 0}), GameInfo::PLAYER_MOVE));
    s.add(DetonautDTO(encodeMovementInfo({{y, x}, i % 9, i % 40}), GameInfo::ENEMY_INFO));
    s.add(DetonautDTO(encodeMovementInfo({{x, -y}, (i + 2) % 5, i % 40}), GameInfo::ENEMY_INFO));
    s.add(DetonautDTO(encodeBlockInfo({{static_cast<float>(i % 31), static_cast<float>(i % 13)}, i % 10}),
                      GameInfo::MAP));
    s.add(DetonautDTO(encodeEnemySpawnInfo({{x, y}, i % 40, "Enemy Bear"}), GameInfo::ENEMY_SPAWN));
    s.add(DetonautDTO(formatVector2({x, y}), GameInfo::BOMB_POSITION));
    s.add(DetonautDTO(std::to_string(i % 40), GameInfo::ENEMY_DEATH));
    s.add(DetonautDTO(GameInfo::GAME_SYNC));
    // Round 0 counts too, so 1000 rounds make 8 * 1000 + 20 = 8020 frames.
    if (i % 50 == 0) {
      s.add(DetonautDTO(
          encodePlayerData(PlayerData(2, 3, 4.5f, 2, 3, true, 9, 1200, 300, DetonautSkins::BATMAN)),
          GameInfo::PLAYER_DATA));
    }
  }
  return s;
}

// What a client sends: its hero's movement and bombs.
Stream clientStream(int rounds) {
  Stream s;
  for (int i = 0; i < rounds; ++i) {
    const float x = static_cast<float>(i % 29) + 0.5f;
    const float y = static_cast<float>(i % 11) - 3.25f;
    s.add(DetonautDTO(encodeMovementInfo({{x, y}, i % 5, 0}), GameInfo::PLAYER_MOVE));
    s.add(DetonautDTO(encodeMovementInfo({{x + 0.25f, y}, i % 5, 0}), GameInfo::PLAYER_MOVE));
    s.add(DetonautDTO(formatVector2({x, y}), GameInfo::BOMB_POSITION));
    s.add(DetonautDTO(GameInfo::BOMB_EXPLOSION));
    s.add(DetonautDTO(GameInfo::GAME_SYNC));
  }
  return s;
}

// One subscriber per stream, as the mirrored hero and enemies have them.
std::vector<engine::rx::Subscription> subscribers(std::int64_t& sink) {
  // The handlers keep a reference to sink, so the caller's variable must outlive the
  // subscriptions. Both benchmarks declare it first, which destroys it last.
  std::vector<engine::rx::Subscription> s;
  s.push_back(
      NetworkStateStream::getPlayerVelocity().subscribe([&](const MovementInfo& m) { sink += m.direction; }));
  s.push_back(NetworkStateStream::getEnemyInfo().subscribe([&](const MovementInfo& m) { sink += m.id; }));
  s.push_back(NetworkStateStream::getEnemyDeath().subscribe([&](const std::int32_t& id) { sink += id; }));
  s.push_back(NetworkStateStream::getBombPosition().subscribe([&](const engine::Vec2&) { ++sink; }));
  s.push_back(NetworkStateStream::getBombExplosion().subscribe([&](const bool&) { ++sink; }));
  return s;
}

void clearLists() {
  ClientStateStream::clearMap();
  ClientStateStream::clearEnemyList();
  ClientStateStream::clearTempPlayerData();
  NetworkStateStream::clearEnemyDeathList();
}

void BM_ClientDecodesHostStream(benchmark::State& state) {
  // The argument counts rounds, not frames. The stream is encoded here, before the loop, so
  // encoding is not part of the measured time.
  const Stream stream = hostStream(static_cast<int>(state.range(0)));
  std::int64_t sink = 0;
  auto subscriptions = subscribers(sink);
  FrameReceiver receiver(
      MultiplayerTcpClient::kReceiveBufferSize,
      [](std::span<const std::uint8_t> b, int n, GameInfo c) { MultiplayerTcpClient::checkData(b, n, c); });
  for (auto _ : state) {
    receiver.feed(stream.bytes);
    // Without this the lists filled by one pass would carry over into the next, and memory would
    // grow with the iteration count. The clearing is inside the timed loop, so its cost is part of
    // the result.
    clearLists();
  }
  // Makes the sum count as used, so the compiler cannot drop the work of the handlers.
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * stream.frames);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.bytes.size()));
  // kIsRate divides the total by the elapsed time, which is why the frames of all iterations are
  // passed and not those of one.
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations() * stream.frames),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClientDecodesHostStream)->Arg(1000)->Arg(10000);

void BM_ServerDecodesClientStream(benchmark::State& state) {
  // Five frames a round, so the arguments 1000 and 10000 give 5000 and 50000 frames.
  const Stream stream = clientStream(static_cast<int>(state.range(0)));
  std::int64_t sink = 0;
  auto subscriptions = subscribers(sink);
  FrameReceiver receiver(
      MultiplayerTcpServer::kReceiveBufferSize,
      [](std::span<const std::uint8_t> b, int n, GameInfo c) { MultiplayerTcpServer::checkData(b, n, c); });
  // The same receiver takes every pass. The stream ends with a whole frame, so the next pass
  // begins at the start of one.
  for (auto _ : state) receiver.feed(stream.bytes);
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * stream.frames);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.bytes.size()));
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations() * stream.frames),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ServerDecodesClientStream)->Arg(1000)->Arg(10000);

}  // namespace
