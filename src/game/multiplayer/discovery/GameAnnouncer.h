// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes a hosted game known on the local network while its lobby is open: it answers the
// broadcast query for games and, where the Avahi daemon runs, publishes a DNS-SD service,
// both on the subnet of the address the host listens on. Either may be missing (no
// broadcast on that subnet, no daemon): the other still works, and typing the address
// always does.
//
// Who calls what: the host panel starts it when it starts listening and stops it when the
// match or the level starts or the panel closes; the program stops it at quit. Main thread.
#include <cstdint>
#include <string>

#include "game/multiplayer/TcpSocket.h"
#include "game/multiplayer/discovery/DiscoveryWire.h"

namespace game::discovery {

class GameAnnouncer {
 public:
  /// Announces `name` hosting `mode` on TCP port `tcpPort`, answering queries on the
  /// game's port `queryPort` (the configured one; 0: no answers) of `own`'s subnet.
  static void start(const IpAddress& own, std::uint16_t queryPort, std::uint16_t tcpPort, HostedMode mode,
                    const std::string& name);
  static void stop();
  static bool answering();
  static bool published();
};

}  // namespace game::discovery
