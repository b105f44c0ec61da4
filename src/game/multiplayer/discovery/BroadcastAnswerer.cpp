// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/discovery/BroadcastAnswerer.h"

#include <chrono>

#include "game/multiplayer/TcpSocket.h"
#include "game/multiplayer/discovery/AnswerBudget.h"
#include "game/multiplayer/discovery/DatagramSocket.h"

namespace game::discovery {

namespace {

// Answers search queries from a thread of its own, receiving on the subnet's broadcast address and
// sending from a second socket bound to the host's address. A datagram must come from the subnet,
// decode as a query and pass the budget before it is answered.
double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

BroadcastAnswerer::~BroadcastAnswerer() { stop(); }

bool BroadcastAnswerer::start(const LocalSubnet& subnet, std::uint16_t port, Announcement what,
                              std::string* error) {
  stop();
  auto listening = std::make_unique<DatagramSocket>();
  auto answering = std::make_unique<DatagramSocket>();
  if (!listening->open(subnet.broadcast(), port, false, error) ||
      !answering->open(subnet.address, 0, false, error))
    return false;
  answered_ = 0;
  stop_ = std::make_shared<StopSignal>();
  // The thread owns both sockets, which go when it ends, and shares the stop signal.
  thread_ = std::thread([this, subnet, what = std::move(what), stop = stop_, listening = std::move(listening),
                         answering = std::move(answering)]() mutable {
    AnswerBudget budget;
    while (!stop->raised()) {
      const auto got = listening->receive(500, *stop);
      if (!got || got->tooLong || !subnet.contains(got->from) || got->fromPort == 0) continue;
      const auto query = decodeQuery(got->bytes);
      if (!query) continue;
      // The port fills the low 16 bits and the address the bits above, so two ports on one device
      // count as two askers.
      const std::uint64_t asker = (std::uint64_t{got->from} << 16) | got->fromPort;
      if (!budget.allow(asker, steadySeconds())) continue;
      // The asker matches an answer to its query by this nonce.
      what.nonce = query->nonce;
      if (answering->sendTo(got->from, got->fromPort, encodeAnnouncement(what))) ++answered_;
    }
  });
  return true;
}

void BroadcastAnswerer::stop() {
  if (stop_) stop_->raise();
  // The thread counts into answered_ through this object, so it must have ended before the object
  // goes.
  if (thread_.joinable()) thread_.join();
  stop_.reset();
}

}  // namespace game::discovery
