// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the search for hosted games keeps: the games found, the broadcast search, the DNS-SD
// browser and why nothing searches. The network session holds the one instance
// (NetworkSession::gameFinder); only GameFinder.cpp reads or writes it.
//
// Threads: the main thread starts and stops the search and reads `running` and `problem`;
// the search's own threads only add to `found`, which guards itself.
#include <string>

#include "game/multiplayer/discovery/BroadcastSearch.h"
#include "game/multiplayer/discovery/DnsServiceDiscovery.h"
#include "game/multiplayer/discovery/FoundGames.h"

namespace game::discovery {

struct GameFinderState {
  FoundGames found;
  BroadcastSearch search;
  DnsServiceBrowser browser;
  bool running = false;
  std::string problem;
};

}  // namespace game::discovery
