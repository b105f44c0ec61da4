// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/discovery/GameAnnouncer.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "game/multiplayer/NetworkSession.h"
#include "game/multiplayer/discovery/BroadcastAnswerer.h"
#include "game/multiplayer/discovery/DiscoveryWays.h"
#include "game/multiplayer/discovery/DnsServiceDiscovery.h"
#include "game/multiplayer/discovery/GameAnnouncerState.h"
#include "game/multiplayer/discovery/LocalSubnet.h"

namespace game::discovery {

namespace {

// Starts and stops the two ways of making a hosted game known, the broadcast answerer and the
// DNS-SD publisher, and logs how each fared. Their state belongs to the NetworkSession, so these
// functions hold none of their own and need its gameAnnouncer to exist. Either way may fail or be
// turned off without stopping the other.
GameAnnouncerState& announcer() { return *NetworkSession::get().gameAnnouncer; }

BroadcastAnswerer& answerer() { return announcer().answerer; }

DnsServicePublisher& publisher() { return announcer().publisher; }

}  // namespace

void GameAnnouncer::start(const IpAddress& own, std::uint16_t queryPort, std::uint16_t tcpPort,
                          HostedMode mode, const std::string& name) {
  // Ends an earlier announcement first, so a second start() replaces it.
  stop();
  const auto subnet = LocalSubnet::ofOwnAddress(own);
  const DiscoveryWays ways = DiscoveryWays::fromEnvironment();
  // Stays as the logged reason when no branch below replaces it, which includes a query port of 0.
  std::string broadcast = "no IPv4 subnet with a broadcast address";
  if (!ways.broadcast) {
    broadcast = std::string("turned off (") + DiscoveryWays::kVariable + ")";
  } else if (subnet && queryPort != 0) {
    std::string error;
    if (answerer().start(*subnet, queryPort, {0, mode, tcpPort, name}, &error))
      broadcast = "answers on " + LocalSubnet::text(subnet->broadcast());
    else
      broadcast = "cannot answer: " + error;
  }
  std::string dnsSd = "not published: no IPv4 subnet";
  if (!ways.dnsSd) dnsSd = std::string("turned off (") + DiscoveryWays::kVariable + ")";
  // The && chain skips the publisher when the way is off or there is no subnet, leaving the reason
  // already in `dnsSd`; a failing start() writes its own there.
  announcer().published = ways.dnsSd && subnet && publisher().start(*subnet, name, mode, tcpPort, &dnsSd);
  if (announcer().published) dnsSd = "published";
  engine::log::info("announcing the game: broadcast " + broadcast + "; DNS-SD " + dnsSd);
  engine::Trace::event("game_announced", {{"mode", std::string(modeWord(mode))},
                                          {"port", tcpPort},
                                          {"answering", answering()},
                                          {"dns_sd", announcer().published}});
}

void GameAnnouncer::stop() {
  answerer().stop();
  publisher().stop();
  announcer().published = false;
}

bool GameAnnouncer::answering() { return answerer().running(); }
// Tells that the publisher started; registering the service goes on afterwards on Avahi's thread.
bool GameAnnouncer::published() { return announcer().published; }

}  // namespace game::discovery
