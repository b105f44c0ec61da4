// SPDX-License-Identifier: GPL-3.0-or-later
// The battle's clock on a joining device: the host's answer that took the shortest round
// trip sets it, stray or late answers do not, and a report's age comes from its stamp.
#include <gtest/gtest.h>

#include "game/multiplayer/battle/BattleClock.h"

namespace game {
namespace {

class BattleClockTest : public ::testing::Test {
 protected:
  void SetUp() override { BattleClock::startAsDevice(); }
  void TearDown() override { BattleClock::stop(); }

  /// Asks at `sent`; the host, whose clock reads local time + 5000 ms, reads it after
  /// `outbound` seconds and is heard `back` seconds later.
  static void exchange(double sent, double outbound, double back) {
    const std::int32_t token = BattleClock::ask(sent);
    const auto hostMs = static_cast<std::int64_t>((sent + outbound) * 1000.0) + 5000;
    BattleClock::answered(token, hostMs, sent + outbound + back);
  }
};

TEST_F(BattleClockTest, TheAnswerOfTheShortestRoundTripSetsTheClock) {
  EXPECT_FALSE(BattleClock::known());
  EXPECT_FALSE(BattleClock::ageOf(0, 1.0));
  exchange(10.0, 0.150, 0.050);  // lopsided: read as 50 ms off
  ASSERT_TRUE(BattleClock::known());
  EXPECT_EQ(*BattleClock::at(20.0), 25000 + 50);
  exchange(11.0, 0.041, 0.039);  // a shorter round trip, nearly even
  EXPECT_EQ(*BattleClock::at(20.0), 25000 + 1);
  exchange(12.0, 0.020, 0.200);  // longer again: the better one stays
  EXPECT_EQ(*BattleClock::at(20.0), 25000 + 1);
}

TEST_F(BattleClockTest, StrayOrLateAnswersAreNotTaken) {
  const std::int32_t token = BattleClock::ask(1.0);
  BattleClock::answered(token + 1, 99999, 1.1);  // no question of that token
  EXPECT_FALSE(BattleClock::known());
  BattleClock::answered(token, 99999, 1.0 + BattleClock::kLongestRoundTripSeconds + 0.5);
  EXPECT_FALSE(BattleClock::known());
  BattleClock::answered(token, 6000, 1.1);  // answered once already
  EXPECT_FALSE(BattleClock::known());
}

TEST_F(BattleClockTest, AReportsAgeComesFromItsStampWithinBounds) {
  exchange(10.0, 0.040, 0.040);  // the battle's clock: local + 5000 ms
  EXPECT_NEAR(*BattleClock::ageOf(15000 + 80, 10.200), 0.120f, 0.002f);
  EXPECT_EQ(*BattleClock::ageOf(15000 + 900, 10.200), 0.0f);  // from the future: no age
  EXPECT_EQ(*BattleClock::ageOf(0, 10.200), BattleClock::kOldestReportSeconds);
}

TEST(BattleClockHostTest, TheHostsClockCountsFromItsStart) {
  BattleClock::startAsHost(100.0);
  EXPECT_EQ(*BattleClock::at(100.25), 250);
  BattleClock::stop();
  EXPECT_FALSE(BattleClock::known());
}

}  // namespace
}  // namespace game
