// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Looks for the games hosted on the local network while the join panel is open: by the
// broadcast query on the subnet of this device's own address and, where the Avahi daemon
// runs, by browsing DNS-SD; both fill one FoundGames list.
//
// Who calls what: the join panel starts it when it opens (and again after an attempt that
// failed) and stops it when an attempt starts or the panel closes; the program stops it at
// quit. start() and stop() on the main thread; the list from any thread.
#include <cstdint>
#include <string>
#include <vector>

#include "game/multiplayer/TcpSocket.h"
#include "game/multiplayer/discovery/FoundGames.h"

namespace game::discovery {

class GameFinder {
 public:
  /// Starts looking from `own` on the game's port `port`. What cannot run is told by
  /// problem() (no subnet to search, no daemon is no problem while the other runs).
  static void start(const IpAddress& own, std::uint16_t port);
  static void stop();
  static bool running();
  /// Why nothing looks for games, or empty.
  static std::string problem();

  static std::vector<FoundGame> games();
  static std::uint64_t version();
};

}  // namespace game::discovery
