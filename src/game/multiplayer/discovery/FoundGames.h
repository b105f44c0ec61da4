// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The games found on the local network, as the join panel lists them: filled from the
// answers to the broadcast query and from the DNS-SD browser, each on its own thread, and
// read by the main thread. Bounded: at most kMaxGames entries (a flood of hosts does not
// grow it), one per address and port; an entry not heard of again for kForgetSeconds
// leaves the list, and one the DNS-SD browser reports gone leaves at once.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "game/multiplayer/discovery/DiscoveryWire.h"

namespace game::discovery {

struct FoundGame {
  std::string name;  // the host's player, as announced (already checked)
  HostedMode mode = HostedMode::Campaign;
  std::string address;  // numeric
  std::uint16_t port = 0;
  double seenAt = 0.0;  // steady seconds
  /// Found by DNS-SD: it stays until the browser reports it gone.
  bool browsed = false;

  /// "ann - battle": what the list shows.
  std::string label() const;
};

class FoundGames {
 public:
  static constexpr std::size_t kMaxGames = 16;
  static constexpr double kForgetSeconds = 3.5;

  /// A host answered or was resolved at `now`: added, or its entry refreshed. Ignored when
  /// the list is full of others.
  void seen(FoundGame game, double now);
  /// The host at (address, port) is gone.
  void lost(const std::string& address, std::uint16_t port);
  /// Forgets the entries not browsed and last heard of before `now` - kForgetSeconds.
  void forgetStale(double now);
  void clear();

  /// The entries, by name and then address.
  std::vector<FoundGame> list() const;
  /// Grows whenever an entry comes, goes or changes its name or mode.
  std::uint64_t version() const;

 private:
  mutable std::mutex mutex_;
  std::vector<FoundGame> games_;
  std::uint64_t version_ = 0;
};

}  // namespace game::discovery
