// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The searching side of the broadcast search: once a second it sends the game's query to
// its subnet's broadcast address on the game's port, and takes the announcements that
// answer it (the current query's or the one before) from devices of that subnet into a
// FoundGames list, the answer's source being the host's address. It reads at most
// kMostAnswersPerQuery datagrams per query; the rest of a flood waits in, and is dropped
// by, the socket's small buffer.
//
// Its own thread; start() and stop() from one thread (the main thread).
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "game/multiplayer/discovery/LocalSubnet.h"

namespace game {
class StopSignal;
}

namespace game::discovery {

class FoundGames;

class BroadcastSearch {
 public:
  static constexpr int kAskEveryMs = 1000;
  static constexpr int kMostAnswersPerQuery = 64;

  BroadcastSearch() = default;
  ~BroadcastSearch();
  BroadcastSearch(const BroadcastSearch&) = delete;
  BroadcastSearch& operator=(const BroadcastSearch&) = delete;

  /// Searches `subnet` (whose address is this device's own) on `port`, into `into`, which
  /// must outlive the search. False with `error` set when the socket cannot open.
  bool start(const LocalSubnet& subnet, std::uint16_t port, FoundGames& into, std::string* error);
  void stop();
  bool running() const { return thread_.joinable(); }

 private:
  std::thread thread_;
  std::shared_ptr<StopSignal> stop_;
};

}  // namespace game::discovery
