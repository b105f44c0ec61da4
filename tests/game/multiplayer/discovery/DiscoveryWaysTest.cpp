// SPDX-License-Identifier: GPL-3.0-or-later
// The setting that picks the ways games are found: each word, the default, and a word it
// does not know.
#include <gtest/gtest.h>

#include "game/multiplayer/discovery/DiscoveryWays.h"

namespace game::discovery {
namespace {

TEST(DiscoveryWays, EachWordNamesItsWaysAndAnUnknownWordNone) {
  struct Case {
    const char* value;
    bool known, dnsSd, broadcast;
  };
  const Case cases[] = {
      {"", true, true, true},           {"both", true, true, true},     {"dns-sd", true, true, false},
      {"broadcast", true, false, true}, {"avahi", false, false, false}, {"DNS-SD", false, false, false},
      {"none", false, false, false},
  };
  for (const Case& c : cases) {
    const auto ways = DiscoveryWays::parse(c.value);
    ASSERT_EQ(ways.has_value(), c.known) << c.value;
    if (!ways) continue;
    EXPECT_EQ(ways->dnsSd, c.dnsSd) << c.value;
    EXPECT_EQ(ways->broadcast, c.broadcast) << c.value;
  }
}

}  // namespace
}  // namespace game::discovery
