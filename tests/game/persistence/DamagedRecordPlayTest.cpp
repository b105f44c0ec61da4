// SPDX-License-Identifier: GPL-3.0-or-later
// The hero that starts from a damaged stored record still plays: it walks, plants, and its
// blast ends at once, whatever the record held (a range of 2^31 - 1 once froze the level at
// the first blast; a billion bombs ran the game out of memory).
#include <gtest/gtest.h>

#include <string>

#include "engine/store/Preferences.h"
#include "game/persistence/RecordLimits.h"
#include "game/persistence/Save.h"
#include "game/player/PlayerTestLevel.h"

namespace game::playertest {
namespace {

using engine::Key;

// Stores one damaged text, loads a small walled level and plays the hero through a walk, a bomb
// and its blast. A DamagedKind gives the test's name, the store key and the raw text, and the same
// checks run whether the player, shop or options record is the damaged one. The text must be
// stored before load(), because the hero takes its numbers as the level starts. The limits come
// from RecordLimits, so the checks follow when those change.
struct DamagedKind {
  const char* name;
  const char* key;
  const char* text;
};

// PlayerLevelTest already brings in testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class DamagedRecordPlayTest : public PlayerLevelTest, public ::testing::WithParamInterface<DamagedKind> {};

TEST_P(DamagedRecordPlayTest, TheHeroWalksAndPlantsAndItsBlastEnds) {
  // A failed write would leave an undamaged start and let the checks pass for nothing, so it ends
  // the test.
  ASSERT_TRUE(engine::store::Preferences::instance().setString(GetParam().key, GetParam().text));
  load({
      "#########",  //
      "#.......#",  //
      "#..P....#",  //
      "#.......#",  //
      "#########",  //
  });
  EXPECT_GE(hero->life, 0);
  EXPECT_GE(hero->numberOfBombs, RecordLimits::kMinBombs);
  EXPECT_LE(hero->numberOfBombs, RecordLimits::kMaxBombs);
  EXPECT_LE(hero->explosionRange, RecordLimits::kMaxExplosionRange);
  EXPECT_GE(hero->speed, RecordLimits::kMinSpeed);
  EXPECT_LE(hero->myBombs.size(), static_cast<std::size_t>(RecordLimits::kMaxBombs));

  const float startX = hero->transform().position().x;
  // frame() takes the keys pressed and then the keys released, so Right stays down through the 20
  // frames between the two calls.
  frame({Key::Right}, {});
  frames(20);
  frame({}, {Key::Right});
  EXPECT_GT(hero->transform().position().x, startX + 0.3f) << "the hero walks";

  frame({Key::Space}, {});
  frame({}, {Key::Space});
  ASSERT_EQ(count("bomb_planted"), 1) << "the hero plants";
  // alive() gives null once the object is gone, so it is tested before the component is asked for.
  Bomb* bomb = hero->myBombs[0].alive() ? hero->myBombs[0].alive()->getComponent<Bomb>() : nullptr;
  ASSERT_NE(bomb, nullptr);
  // Set off by hand, without waiting; the count below shows that the explosion is reported within
  // this call.
  bomb->BombExplosion();
  EXPECT_EQ(count("bomb_exploded"), 1);
  // The walls stop every arm within the level, however far the range reaches.
  for (const auto& [offset, end] : pieces(*bomb)) EXPECT_LE(std::abs(offset.x) + std::abs(offset.y), 5.0f);
}

// The player cases cover missing members, numbers too large, negative or zero, wrong types and
// text that is not JSON. 2147483647 is the largest 32-bit signed value, so adding one to it
// unclamped would overflow.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecordPlayTest,
    ::testing::Values(
        DamagedKind{"Partial", "single/player1", R"({"playedLevel":"Stage 1-1"})"},
        DamagedKind{"HugeRange", "single/player1",
                    R"({"playedLevel":"Stage 1-1","explosionRange":2147483647})"},
        DamagedKind{"BillionBombs", "single/player1",
                    R"({"playedLevel":"Stage 1-1","numberOfBombs":1000000000})"},
        DamagedKind{"MostBombs", "single/player1",
                    R"({"playedLevel":"Stage 1-1","numberOfBombs":2147483647})"},
        DamagedKind{
            "NegativeValues", "single/player1",
            R"({"playedLevel":"Stage 1-1","life":-5,"speed":-1,"numberOfBombs":-3,"explosionRange":-9})"},
        DamagedKind{"ZeroSpeedAndBombs", "single/player1",
                    R"({"playedLevel":"Stage 1-1","speed":0,"numberOfBombs":0})"},
        DamagedKind{"WrongTypes", "single/player1",
                    R"({"playedLevel":"Stage 1-1","speed":"3","numberOfBombs":null,"layer":"Player"})"},
        DamagedKind{"UnknownLayer", "single/player1", R"({"playedLevel":"Stage 1-1","layer":31})"},
        DamagedKind{"NotJson", "single/player1", "\x01\xff not a record"},
        DamagedKind{"ShopNotJson", "SHOP", "{coins:"},
        DamagedKind{"ShopWrongTypes", "SHOP", R"({"coins":"many","detonautSkin":99,"boughtSkins":"all"})"},
        DamagedKind{"ShopNegativeCoins", "SHOP", R"({"coins":-2147483648,"detonautSkin":2.0})"},
        DamagedKind{"OptionsNotJson", "SAVE", "[[["},
        DamagedKind{
            "OptionsWrongTypes", "SAVE",
            R"({"controllerType":"BUTTONS","isDynamic":2,"bomb":{"x":1e30,"y":"low"},"fire":[1,2]})"}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace game::playertest
