// SPDX-License-Identifier: GPL-3.0-or-later
// The battle messages of several devices: what is written reads back the same, and what no
// sender writes (a malformed field, a value out of range) reads as nothing.
#include <gtest/gtest.h>

#include "game/multiplayer/battle/BattleWire.h"

namespace game {
namespace {

using namespace battlewire;

TEST(BattleWireTest, EveryMessageReadsBackAsWritten) {
  const Join join{2, "Ann-2"};
  EXPECT_EQ(readJoin(battlewire::join(join).payload())->name, "ann-2");
  const Places places{3, {0, 1, 3, kBotOwner}};
  EXPECT_EQ(readPlaces(battlewire::places(places).payload())->owners, places.owners);
  EXPECT_EQ(readPlaces(battlewire::places(places).payload())->device, 3);
  const Settings settings{4, 3, 1, 2};
  EXPECT_EQ(*readSettings(battlewire::settings(settings).payload()), settings);
  const auto move = readPlaceMove(placeMove({2, {-8.5f, 4.25f}, 3}).payload());
  ASSERT_TRUE(move);
  EXPECT_EQ(move->place, 2);
  EXPECT_FLOAT_EQ(move->position.y, 4.25f);
  EXPECT_EQ(move->direction, 3);
  EXPECT_EQ(readPlaceBomb(placeBomb({1, {3.5f, -2.5f}}).payload())->place, 1);
  EXPECT_EQ(*readPlace(placeDeath(3).payload()), 3);
  EXPECT_EQ(readPlaceLeft(placeLeft({1, 4}).payload())->botId, 4);
  const std::vector<LobbyEntry> lobbyList{{0, 1, 0, "host"}, {2, 2, 41, "bob"}};
  EXPECT_EQ(*readLobby(lobby(lobbyList).payload()), lobbyList);
  EXPECT_EQ(*readMatchResult(matchResult(0).payload()), 0);
  const auto stamped = readPlaceMoveAt(placeMoveAt({{3, {1.5f, -2.25f}, 2}, kLatestStampMs}).payload());
  ASSERT_TRUE(stamped);
  EXPECT_EQ(stamped->move.place, 3);
  EXPECT_FLOAT_EQ(stamped->move.position.y, -2.25f);
  EXPECT_EQ(stamped->move.direction, 2);
  EXPECT_EQ(stamped->stampMs, kLatestStampMs);
  EXPECT_EQ(readClock(clock({-7, 123456}).payload())->hostMs, 123456);
  EXPECT_EQ(readClock(clock({-7, 123456}).payload())->token, -7);
  EXPECT_EQ(*readToken(clockAsk(42).payload()), 42);
  // A capital letter is the code of some battle message: none may sit inside a payload.
  for (const auto& m :
       {battlewire::join({1, "ALL CAPS"}), placeBomb({0, {1.0e-6f, -2.5e-7f}}),
        placeMove({0, {1.0e-6f, 1}, 0}), placeMoveAt({{0, {1.0e-6f, 1}, 0}, 99}), lobby({{1, 1, 5, "KLM"}})})
    EXPECT_TRUE(m.isWellFramed()) << m.payload();
  EXPECT_NEAR(readPlaceBomb(placeBomb({0, {1.0e-6f, 0}}).payload())->position.x, 1.0e-6f, 1e-9f);
}

TEST(BattleWireTest, MalformedOrOutOfRangeFieldsReadAsNothing) {
  EXPECT_FALSE(readJoin("3:Ann"));  // three players at one device
  EXPECT_FALSE(readJoin("1:"));     // no name
  EXPECT_FALSE(readJoin("1:a/b"));  // a name that cannot travel
  EXPECT_FALSE(readJoin("1:abcdefghijklmnopq"));
  EXPECT_FALSE(readPlaces("0:0,1"));        // device 0 is the host itself
  EXPECT_FALSE(readPlaces("1:0"));          // one place
  EXPECT_FALSE(readPlaces("1:0,1,2,3,1"));  // five places
  EXPECT_FALSE(readPlaces("1:0,7"));
  EXPECT_FALSE(readSettings("5:1:0:0"));
  EXPECT_FALSE(readSettings("2:0:0:0"));
  EXPECT_FALSE(readSettings("2:1:64:0"));
  EXPECT_FALSE(readSettings("2:1:0"));
  EXPECT_FALSE(readPlaceMove("4:1,1:0"));    // place 5
  EXPECT_FALSE(readPlaceMove("0:1,1:5"));    // heading 5 is a bot's bomb, not a hero's
  EXPECT_FALSE(readPlaceMove("0:1e9,1:0"));  // beyond any arena
  EXPECT_FALSE(readPlaceMove("0:nan,1:0"));
  EXPECT_FALSE(readPlaceMove("0:1,1"));
  EXPECT_FALSE(readPlaceBomb("-1:1,1"));
  EXPECT_FALSE(readPlace("2 "));
  EXPECT_FALSE(readPlaceLeft("1:-3"));
  EXPECT_FALSE(readLobby("0,1,0"));
  EXPECT_FALSE(readMatchResult("5"));
  EXPECT_FALSE(readPlaceMoveAt("0:1,1:0"));     // no stamp
  EXPECT_FALSE(readPlaceMoveAt("0:1,1:0:-5"));  // before the battle's clock began
  EXPECT_FALSE(readPlaceMoveAt("0:1,1:0:2147483648"));
  EXPECT_FALSE(readPlaceMoveAt("4:1,1:0:5"));  // place 5
  EXPECT_FALSE(readPlaceMoveAt("0:1,1:0:5:6"));
  EXPECT_FALSE(readClock("1"));
  EXPECT_FALSE(readClock("1:-1"));
}

TEST(BattleWireTest, NamesAreCutToWhatCanTravel) {
  EXPECT_EQ(travellingName("Zoë's Laptop"), "zos laptop");
  EXPECT_EQ(travellingName("::"), "player");
  EXPECT_EQ(travellingName(std::string(40, 'x')).size(), kMaxNameLength);
}

}  // namespace
}  // namespace game
