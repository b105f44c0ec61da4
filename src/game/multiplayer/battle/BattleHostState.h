// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the battle host keeps while it runs: its listener, its threads and the devices. The
// network session holds the one instance (NetworkSession::battleHost); only BattleHost.cpp
// reads or writes it.
//
// Threads: the main thread starts and ends the host; the accepting thread, each device's
// reading thread and the pinging thread share the rest under `mutex`, except what is marked.
// Destroying it while a thread of it runs ends the process: the host must be shut down first.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/rx/Subscription.h"
#include "game/multiplayer/TcpSocket.h"

namespace game {

struct BattleHostState {
  using Clock = std::chrono::steady_clock;

  struct Device {
    int number = 0;
    std::shared_ptr<TcpStream> stream;
    std::thread reader;
    std::atomic<bool> gone{false};
    // Under the host's mutex:
    bool joined = false;
    int players = 1;
    std::string name;
    int roundTripMs = -1;
    Clock::time_point acceptedAt = Clock::now();
    Clock::time_point pingSentAt{};
    std::int32_t pingToken = -1;
    int droppedWrites = 0;
    // The reading thread's own:
    Clock::time_point windowStart = Clock::now();
    int framesInWindow = 0;
  };

  std::mutex mutex;
  std::shared_ptr<StopSignal> stop = std::make_shared<StopSignal>();
  std::unique_ptr<TcpListener> listener;
  std::thread acceptor;
  std::thread ticker;
  std::vector<std::shared_ptr<Device>> devices;
  engine::rx::Subscription sending;
  bool running = false;
  bool lobbyOpen = true;
  std::uint16_t port = 0;
};

}  // namespace game
