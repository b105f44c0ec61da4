// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Games made known and found by DNS-SD over multicast DNS, through the Avahi daemon where
// it runs (the build takes it when libavahi-client is there; without it both sides say
// so and the broadcast search alone finds games). The host publishes one service of type
// "_detonaut._tcp": its player's name as the service's name, its TCP port, and the TXT
// record "mode=campaign" or "mode=battle" and "v=1"; nothing else. The finder browses that
// type on its own interface and resolves each service (at most kMostResolving at a time)
// into a FoundGames list; a service whose record is not the game's is ignored.
//
// Each runs on the Avahi client's own thread; start() and stop() from one thread.
#include <cstdint>
#include <memory>
#include <string>

#include "game/multiplayer/discovery/DiscoveryWire.h"
#include "game/multiplayer/discovery/LocalSubnet.h"

namespace game::discovery {

class FoundGames;

inline constexpr const char* kServiceType = "_detonaut._tcp";

/// Whether this build speaks to the Avahi daemon at all.
bool dnsServiceDiscoveryBuilt();

class DnsServicePublisher {
 public:
  DnsServicePublisher();
  ~DnsServicePublisher();
  DnsServicePublisher(const DnsServicePublisher&) = delete;
  DnsServicePublisher& operator=(const DnsServicePublisher&) = delete;

  /// Publishes `name`, `mode` and `port` on the interface of `subnet`. False with `why`
  /// set when it cannot (no Avahi daemon, a build without it).
  bool start(const LocalSubnet& subnet, const std::string& name, HostedMode mode, std::uint16_t port,
             std::string* why);
  void stop();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

class DnsServiceBrowser {
 public:
  static constexpr int kMostResolving = 16;

  DnsServiceBrowser();
  ~DnsServiceBrowser();
  DnsServiceBrowser(const DnsServiceBrowser&) = delete;
  DnsServiceBrowser& operator=(const DnsServiceBrowser&) = delete;

  /// Browses on the interface of `subnet` into `into`, which must outlive the browser.
  bool start(const LocalSubnet& subnet, FoundGames& into, std::string* why);
  void stop();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace game::discovery
