// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host's side of the broadcast search: while its lobby is open it listens on its
// subnet's broadcast address and the game's port (a datagram sent to it directly, or from
// another subnet, never reaches it) and answers each well-formed query from a device of
// that subnet with its announcement, sent from its own address. Anything else that
// arrives is ignored; the answers are held to an AnswerBudget.
//
// Its own thread; start() and stop() from one thread (the main thread).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "game/multiplayer/discovery/DiscoveryWire.h"
#include "game/multiplayer/discovery/LocalSubnet.h"

namespace game {
class StopSignal;
}

namespace game::discovery {

class BroadcastAnswerer {
 public:
  BroadcastAnswerer() = default;
  ~BroadcastAnswerer();
  BroadcastAnswerer(const BroadcastAnswerer&) = delete;
  BroadcastAnswerer& operator=(const BroadcastAnswerer&) = delete;

  /// Answers on `subnet` (whose address is the host's own) and `port` with `what` (its
  /// nonce set per query). Stops a previous run first. False with `error` set when the
  /// sockets cannot open.
  bool start(const LocalSubnet& subnet, std::uint16_t port, Announcement what, std::string* error);
  /// Stops answering and waits for the thread.
  void stop();
  bool running() const { return thread_.joinable(); }
  /// Answers sent since start (for the tests).
  int answered() const { return answered_.load(); }

 private:
  std::thread thread_;
  std::shared_ptr<StopSignal> stop_;
  std::atomic<int> answered_{0};
};

}  // namespace game::discovery
