// SPDX-License-Identifier: GPL-3.0-or-later
// The broadcast search on the loopback subnet (127.255.255.255, nothing leaves the
// machine): a host's answer lists it, hostile datagrams are ignored, and a flood is
// bounded on both sides.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "game/multiplayer/TcpSocket.h"
#include "game/multiplayer/discovery/BroadcastAnswerer.h"
#include "game/multiplayer/discovery/BroadcastSearch.h"
#include "game/multiplayer/discovery/DatagramSocket.h"
#include "game/multiplayer/discovery/FoundGames.h"
#include "support/Recorder.h"

namespace game::discovery {
namespace {

using test_support::waitFor;
using namespace std::chrono_literals;

constexpr std::uint32_t kLoopback = 0x7F000001;

LocalSubnet loopback() { return *LocalSubnet::ofOwnAddress(*IpAddress::parse("127.0.0.1")); }

/// A UDP port nobody uses on the loopback address now.
std::uint16_t freePort() {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in in{};
  in.sin_family = AF_INET;
  in.sin_addr.s_addr = htonl(kLoopback);
  // The zeroed sin_port asks the system to pick an unused port, and getsockname then reads back
  // which one it chose.
  bind(fd, reinterpret_cast<sockaddr*>(&in), sizeof in);
  socklen_t length = sizeof in;
  getsockname(fd, reinterpret_cast<sockaddr*>(&in), &length);
  // The socket has to be closed before the port is returned, because the test binds that same port
  // again itself.
  close(fd);
  return ntohs(in.sin_port);
}

TEST(BroadcastSearch, AHostOnTheSubnetIsListedByNameModeAndPortAndLeavesWhenItStops) {
  const std::uint16_t port = freePort();
  BroadcastAnswerer host;
  std::string error;
  // The name goes in as "Ann" and is expected back as "ann" below, so the comparison also covers
  // the change to lower case.
  ASSERT_TRUE(host.start(loopback(), port, {0, HostedMode::Battle, 18123, "Ann"}, &error)) << error;
  FoundGames found;
  BroadcastSearch search;
  ASSERT_TRUE(search.start(loopback(), port, found, &error)) << error;
  const auto start = std::chrono::steady_clock::now();
  // Waiting up to 5 s while demanding less than 3 s below tells a host that is never listed from
  // one that is listed late.
  ASSERT_TRUE(waitFor([&] { return !found.list().empty(); }, std::chrono::seconds(5)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  const FoundGame g = found.list().front();
  EXPECT_EQ(g.name, "ann");
  EXPECT_EQ(g.mode, HostedMode::Battle);
  EXPECT_EQ(g.address, "127.0.0.1");
  EXPECT_EQ(g.port, 18123);

  host.stop();
  // The search must still be running here: the entry has to drop out of the list while it goes on,
  // not because the search was stopped.
  EXPECT_TRUE(waitFor([&] { return found.list().empty(); }, std::chrono::seconds(8)))
      << "a host that stopped answering leaves the list";
  search.stop();
}

TEST(BroadcastSearch, AHostAnswersOnlyTheGamesQueryAndAFloodOfQueriesGetsATrickle) {
  const std::uint16_t port = freePort();
  BroadcastAnswerer host;
  std::string error;
  ASSERT_TRUE(host.start(loopback(), port, {0, HostedMode::Campaign, 8000, "ann"}, &error)) << error;

  DatagramSocket asker;
  ASSERT_TRUE(asker.open(kLoopback, 0, true, &error)) << error;
  const std::uint32_t broadcast = loopback().broadcast();
  const std::vector<std::uint8_t> junk = {'D', 'T', 'N', 'Q', 9, 0, 0, 0, 1};
  const std::vector<std::uint8_t> huge(1400, 'D');
  // Three kinds of datagram that must stay unanswered: nine bytes that start with DTNQ, 1400 bytes
  // of one letter, and a well-formed announcement, which is a host's message and not a question.
  for (int i = 0; i < 20; ++i) {
    asker.sendTo(broadcast, port, junk);
    asker.sendTo(broadcast, port, huge);
    asker.sendTo(broadcast, port, encodeAnnouncement({1, HostedMode::Battle, 1, "x"}));
  }
  StopSignal never;
  EXPECT_FALSE(asker.receive(300, never)) << "nothing answers what is not the game's query";
  // The host's own count is checked too, since silence at the asker alone would not rule out an
  // answer lost on the way.
  EXPECT_EQ(host.answered(), 0);

  // A flood of well-formed queries for a second: a handful of answers, not one each.
  const auto until = std::chrono::steady_clock::now() + 1s;
  int sent = 0;
  while (std::chrono::steady_clock::now() < until) {
    // The running count serves as the nonce, so no two queries of the flood are alike.
    asker.sendTo(broadcast, port, encodeQuery({static_cast<std::uint32_t>(sent)}));
    ++sent;
    std::this_thread::sleep_for(200us);
  }
  int answers = 0;
  // Reads the answers that queued up during the flood and ends at the first wait that brings none.
  while (const auto got = asker.receive(300, never)) {
    const auto a = decodeAnnouncement(got->bytes);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "ann");
    ++answers;
  }
  EXPECT_GT(sent, 200);
  // At one answer a quarter second, a one-second flood earns about four or five; 2 to 6 leaves
  // room for timing.
  EXPECT_GE(answers, 2);
  EXPECT_LE(answers, 6) << "one answer a quarter second to one asker";
}

TEST(BroadcastSearch, HostileAnnouncementsAreIgnoredAndAFloodOfHostsIsBounded) {
  const std::uint16_t port = freePort();
  // A fake host: every query gets answers nobody should list, and far too many good ones.
  DatagramSocket fake;
  std::string error;
  ASSERT_TRUE(fake.open(loopback().broadcast(), port, false, &error)) << error;
  DatagramSocket sender;
  ASSERT_TRUE(sender.open(kLoopback, 0, false, &error)) << error;
  // Atomic because the fake host's thread counts while the test's thread reads.
  std::atomic<int> queries{0};
  StopSignal stop;
  std::thread host([&] {
    while (!stop.raised()) {
      // The short wait lets the loop look at the stop signal again even when no query comes.
      const auto got = fake.receive(100, stop);
      if (!got) continue;
      const auto q = decodeQuery(got->bytes);
      if (!q) continue;
      ++queries;
      // The three bad answers differ from a good one in one way each: a nonce that was not asked
      // for, a control character among the encoded bytes, and padding up to 4000 bytes. Their
      // names and their ports 1 to 3 set them apart from the good ones in the final check.
      auto wrongNonce = encodeAnnouncement({q->nonce + 1, HostedMode::Battle, 1, "stranger"});
      auto badName = encodeAnnouncement({q->nonce, HostedMode::Battle, 2, "evil"});
      badName[13] = 0x07;
      std::vector<std::uint8_t> oversized = encodeAnnouncement({q->nonce, HostedMode::Battle, 3, "big"});
      oversized.resize(4000, 'a');
      sender.sendTo(got->from, got->fromPort, wrongNonce);
      sender.sendTo(got->from, got->fromPort, badName);
      sender.sendTo(got->from, got->fromPort, oversized);
      // Ports 100 to 199 under one name and address make a hundred different games for each query.
      for (int i = 0; i < 100; ++i)
        sender.sendTo(
            got->from, got->fromPort,
            encodeAnnouncement({q->nonce, HostedMode::Battle, static_cast<std::uint16_t>(100 + i), "many"}));
    }
  });
  FoundGames found;
  BroadcastSearch search;
  ASSERT_TRUE(search.start(loopback(), port, found, &error)) << error;
  // The count rises before a query is answered, so a second query means that all 103 answers to
  // the first have been sent.
  EXPECT_TRUE(waitFor([&] { return queries.load() >= 2; }, std::chrono::seconds(5)));
  search.stop();
  stop.raise();
  // The thread uses the sockets, the counter and the signal by reference, so it must end before
  // they go out of scope.
  host.join();
  const auto list = found.list();
  // Equality shows both that the list filled up and that it stopped at its limit.
  EXPECT_EQ(list.size(), FoundGames::kMaxGames);
  for (const auto& g : list) {
    EXPECT_EQ(g.name, "many");
    EXPECT_GE(g.port, 100);
  }
}

}  // namespace
}  // namespace game::discovery
