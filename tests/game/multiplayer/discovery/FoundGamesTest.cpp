// SPDX-License-Identifier: GPL-3.0-or-later
// The list of games found, its bounds and how it forgets, and how often a host answers.
#include <gtest/gtest.h>

#include <string>

#include "game/multiplayer/discovery/AnswerBudget.h"
#include "game/multiplayer/discovery/FoundGames.h"
#include "game/multiplayer/discovery/LocalSubnet.h"

namespace game::discovery {
namespace {

// Feeds the list of games, the answer budget and the subnet arithmetic with fixed addresses and
// with times given as plain seconds, so no test waits for a clock. seen() files an entry under its
// address and port with the time it was heard, forgetStale() drops entries by that time, and
// version() moves when something shown changes. An entry built here carries 0.0 as its own time,
// since seen() is given the time separately.
FoundGame game(const std::string& name, const std::string& address, std::uint16_t port = 8000,
               bool browsed = false) {
  return {name, HostedMode::Battle, address, port, 0.0, browsed};
}

TEST(FoundGames, OneEntryPerAddressAndPortRefreshedByEachAnswerAndListedByName) {
  FoundGames found;
  found.seen(game("bob", "10.0.0.2"), 1.0);
  found.seen(game("ann", "10.0.0.3"), 1.0);
  found.seen(game("ann", "10.0.0.3", 9000), 1.0);
  const auto before = found.version();
  found.seen(game("bob", "10.0.0.2"), 2.0);
  EXPECT_EQ(found.version(), before) << "the same answer again changes nothing shown";
  // Address and port match bob's entry, so its mode is replaced in place and the list still holds
  // three.
  found.seen({"bob", HostedMode::Campaign, "10.0.0.2", 8000, 0.0, false}, 2.5);
  EXPECT_GT(found.version(), before) << "another mode is shown";

  const auto list = found.list();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].label(), "ann - battle");
  // The two games named ann share an address and are told apart by port, 8000 before 9000.
  EXPECT_EQ(list[1].port, 9000);
  EXPECT_EQ(list[2].label(), "bob - campaign");
}

TEST(FoundGames, AFloodOfHostsIsHeldToTheListsLength) {
  FoundGames found;
  for (int i = 0; i < 1000; ++i) found.seen(game("h" + std::to_string(i), "10.0.0.9", 1000 + i), 1.0);
  EXPECT_EQ(found.list().size(), FoundGames::kMaxGames);
  // A full list turns a newcomer away instead of dropping an entry it holds.
  found.seen(game("late", "10.0.0.10"), 1.0);
  for (const auto& g : found.list()) EXPECT_NE(g.name, "late");
}

TEST(FoundGames, AHostNotHeardOfForAMomentLeavesButABrowsedOneWaitsForItsRemoval) {
  FoundGames found;
  found.seen(game("ann", "10.0.0.2"), 10.0);
  found.seen(game("bob", "10.0.0.3", 8000, true), 10.0);
  found.seen(game("cid", "10.0.0.4"), 12.0);
  // ann is now kForgetSeconds + 0.1 old and goes; cid, heard two seconds later, is still within
  // the limit.
  found.forgetStale(10.0 + FoundGames::kForgetSeconds + 0.1);
  auto list = found.list();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "bob");
  EXPECT_EQ(list[1].name, "cid");
  // An answer to the broadcast leaves a browsed entry browsed.
  found.seen(game("bob", "10.0.0.3"), 11.0);
  found.forgetStale(100.0);
  ASSERT_EQ(found.list().size(), 1u);
  found.lost("10.0.0.3", 8000);
  EXPECT_TRUE(found.list().empty());
}

TEST(AnswerBudget, AnAskerIsAnsweredOnceAQuarterSecondAndAllOfThemTwentyTimesASecond) {
  AnswerBudget budget;
  EXPECT_TRUE(budget.allow(1, 0.0));
  EXPECT_FALSE(budget.allow(1, 0.1));
  // The refusal at 0.1 does not restart the wait: 0.3 is just 0.2 after it, but 0.3 after the last
  // answer.
  EXPECT_TRUE(budget.allow(1, 0.3));
  EXPECT_TRUE(budget.allow(2, 0.3));

  // A flood from ever new askers: about twenty answers a second, not one per query.
  AnswerBudget flood;
  int answered = 0;
  for (int i = 0; i < 10000; ++i) answered += flood.allow(static_cast<std::uint64_t>(i), i * 0.0002);
  // 10000 queries 0.2 ms apart span two seconds: a burst of 20, then 20 a second, and one to
  // spare.
  EXPECT_LE(answered, 20 + 2 * 20 + 1) << "two seconds of flood";
  EXPECT_GE(answered, 20);
}

TEST(LocalSubnet, TheBroadcastAddressAndMembersOfASubnet) {
  const auto s = LocalSubnet::of(LocalSubnet::value(*IpAddress::parse("10.77.0.3")), 24);
  ASSERT_TRUE(s);
  EXPECT_EQ(LocalSubnet::text(s->broadcast()), "10.77.0.255");
  EXPECT_TRUE(s->contains(*IpAddress::parse("10.77.0.200")));
  EXPECT_FALSE(s->contains(*IpAddress::parse("10.77.1.2")));
  EXPECT_FALSE(s->contains(*IpAddress::parse("::1")));
  EXPECT_FALSE(LocalSubnet::of(s->address, 31)) << "no broadcast on a point-to-point link";
  EXPECT_FALSE(LocalSubnet::of(s->address, 32));

  const auto loopback = LocalSubnet::ofOwnAddress(*IpAddress::parse("127.0.0.1"));
  ASSERT_TRUE(loopback) << "the loopback address is searched on its own subnet";
  EXPECT_EQ(LocalSubnet::text(loopback->broadcast()), "127.255.255.255");
  EXPECT_FALSE(LocalSubnet::ofOwnAddress(*IpAddress::parse("203.0.113.77")))
      << "not an address of this device";
  EXPECT_FALSE(LocalSubnet::ofOwnAddress(*IpAddress::parse("::1")));
}

}  // namespace
}  // namespace game::discovery
