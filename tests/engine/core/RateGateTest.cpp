// SPDX-License-Identifier: GPL-3.0-or-later
// A flood of one kind of line costs a few lines a period: the first pass, the rest are
// counted and told once the period is over. Other kinds are not held back by it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RateGate.h"

namespace engine {
namespace {

TEST(RateGate, EachKindPassesItsLimitInAPeriodAndTheRestIsCountedOnce) {
  RateGate gate(3);
  std::vector<RateGate::Held> held;
  int passed = 0;
  for (int i = 0; i < 10; ++i) passed += gate.admit("bomb", 0, held);
  EXPECT_EQ(passed, 3);
  EXPECT_TRUE(gate.admit("move", 0, held)) << "another kind has a limit of its own";
  EXPECT_TRUE(held.empty());

  EXPECT_TRUE(gate.admit("move", 1, held));
  ASSERT_EQ(held.size(), 1u) << "told as soon as the next period starts, for any kind";
  EXPECT_EQ(held[0].kind, "bomb");
  EXPECT_EQ(held[0].period, 0);
  EXPECT_EQ(held[0].count, 7u);
  held.clear();
  EXPECT_TRUE(gate.admit("bomb", 1, held));
  EXPECT_TRUE(held.empty()) << "told once";

  for (int i = 0; i < 5; ++i) gate.admit("bomb", 1, held);
  const auto rest = gate.flush();
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0].count, 3u);
  EXPECT_TRUE(gate.flush().empty());
}

}  // namespace
}  // namespace engine
