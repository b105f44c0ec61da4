// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/discovery/BroadcastSearch.h"

#include <poll.h>

#include <chrono>
#include <random>

#include "game/multiplayer/TcpSocket.h"
#include "game/multiplayer/discovery/DatagramSocket.h"
#include "game/multiplayer/discovery/DiscoveryWire.h"
#include "game/multiplayer/discovery/FoundGames.h"

namespace game::discovery {

namespace {

using Clock = std::chrono::steady_clock;

// Asks for games in rounds on a thread of its own: each round broadcasts a query with a new nonce,
// gathers matching answers until the next query is due, then lets stale games go. Results reach
// the caller only through the FoundGames given to start(), which must outlive the thread, that is,
// until stop() returns.
double steadySeconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// Sleeps up to the given time but wakes early once the stop signal's descriptor becomes readable.
void waitForStop(const StopSignal& stop, int milliseconds) {
  pollfd fd{stop.fd(), POLLIN, 0};
  poll(&fd, 1, milliseconds);
}

}  // namespace

BroadcastSearch::~BroadcastSearch() { stop(); }

bool BroadcastSearch::start(const LocalSubnet& subnet, std::uint16_t port, FoundGames& into,
                            std::string* error) {
  stop();
  auto socket = std::make_unique<DatagramSocket>();
  if (!socket->open(subnet.address, 0, true, error)) return false;
  stop_ = std::make_shared<StopSignal>();
  thread_ = std::thread([subnet, port, &into, stop = stop_, socket = std::move(socket)] {
    std::mt19937 random(std::random_device{}());
    std::uint32_t nonce = random(), previous = nonce;
    while (!stop->raised()) {
      previous = nonce;
      nonce = random();
      socket->sendTo(subnet.broadcast(), port, encodeQuery({nonce}));
      // A fixed end for the round: each wait below takes only what is left, so arriving datagrams
      // cannot put off the next query.
      const auto next = Clock::now() + std::chrono::milliseconds(kAskEveryMs);
      int read = 0;
      while (!stop->raised()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
        if (left <= 0) break;
        if (read >= kMostAnswersPerQuery) {
          // Enough for one query: the rest waits for the next one, or is dropped.
          waitForStop(*stop, static_cast<int>(left));
          break;
        }
        const auto got = socket->receive(static_cast<int>(left), *stop);
        if (!got) continue;
        // Counted before any check, so malformed or foreign datagrams use up the round's limit
        // too.
        ++read;
        if (got->tooLong || !subnet.contains(got->from)) continue;
        const auto a = decodeAnnouncement(got->bytes);
        // The previous nonce still counts, so an answer that arrives just after a new query went
        // out is not lost.
        if (!a || (a->nonce != nonce && a->nonce != previous)) continue;
        into.seen({a->name, a->mode, LocalSubnet::text(got->from), a->port, 0.0}, steadySeconds());
      }
      into.forgetStale(steadySeconds());
    }
  });
  return true;
}

void BroadcastSearch::stop() {
  // Raised before the join, since the thread's loops end only on this signal.
  if (stop_) stop_->raise();
  if (thread_.joinable()) thread_.join();
  stop_.reset();
}

}  // namespace game::discovery
