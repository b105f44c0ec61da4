// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/discovery/GameFinder.h"

#include <chrono>

#include "engine/core/Trace.h"
#include "game/multiplayer/NetworkSession.h"
#include "game/multiplayer/discovery/BroadcastSearch.h"
#include "game/multiplayer/discovery/DiscoveryWays.h"
#include "game/multiplayer/discovery/DnsServiceDiscovery.h"
#include "game/multiplayer/discovery/GameFinderState.h"
#include "game/multiplayer/discovery/LocalSubnet.h"

namespace game::discovery {

namespace {

using Finder = GameFinderState;

// Runs two searches side by side, a broadcast query and a DNS-SD browse, which both fill the
// session's one list of found games. A start first ends the earlier run, then clears the list and
// tries each way in turn, keeping a problem text only when neither gets going. The getters read
// that same state, and stopping does not itself clear the list.
Finder& finder() { return *NetworkSession::get().gameFinder; }

double monotonicMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void GameFinder::start(const IpAddress& own, std::uint16_t port) {
  // Comes before the list is cleared: a search still running could put finds of the earlier run
  // back in.
  stop();
  Finder& f = finder();
  f.found.clear();
  // Set even when neither way gets going below, so it means started and not yet stopped.
  f.running = true;
  const auto subnet = LocalSubnet::ofOwnAddress(own);
  const DiscoveryWays ways = DiscoveryWays::fromEnvironment();
  std::string searchProblem;
  bool searching = false;
  if (!ways.broadcast)
    searchProblem = std::string("the broadcast is turned off (") + DiscoveryWays::kVariable + ")";
  else if (!subnet)
    searchProblem = own.text + " has no IPv4 subnet to search";
  else if (port == 0)
    searchProblem = "no port to search on";
  else
    searching = f.search.start(*subnet, port, f.found, &searchProblem);
  std::string browseProblem;
  const bool browsing = ways.dnsSd && subnet && f.browser.start(*subnet, f.found, &browseProblem);
  if (!ways.dnsSd) browseProblem = std::string("DNS-SD is turned off (") + DiscoveryWays::kVariable + ")";
  // One running way is enough to leave the problem empty. With neither, the broadcast's reason is
  // told, unless the broadcast is turned off.
  f.problem = searching || browsing ? std::string() : (ways.broadcast ? searchProblem : browseProblem);
  engine::Trace::event(
      "games_search_started",
      {{"address", own.text}, {"broadcast", searching}, {"dns_sd", browsing}, {"mono_ms", monotonicMs()}});
}

void GameFinder::stop() {
  Finder& f = finder();
  f.search.stop();
  f.browser.stop();
  f.running = false;
}

bool GameFinder::running() { return finder().running; }
std::string GameFinder::problem() { return finder().problem; }
std::vector<FoundGame> GameFinder::games() { return finder().found.list(); }
std::uint64_t GameFinder::version() { return finder().found.version(); }

}  // namespace game::discovery
