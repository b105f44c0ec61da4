// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "game/multiplayer/PayloadDecoding.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/streams/DetonautDTO.h"

namespace game {
namespace {

// Pins down the text that numbers, booleans and records take in a message, and which texts the
// parsers accept. Writers and parsers are held against fixed strings as well as against each
// other, since a round trip alone would miss a mistake both share. A parser answers bad text with
// an empty optional. Frames are checked too: DetonautDTO puts a one-character code before and
// after the payload, so a payload holding that character would end its own frame early.
struct FloatCase {
  float value;
  const char* text;
};

class FloatFormatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatFormatTest, WritesGeneralFormWithAtMostSevenDigitsAndReadsBack) {
  EXPECT_EQ(formatFloat(GetParam().value), GetParam().text);
  // The tolerance is relative, one millionth of the value, and so is 0 for zero itself, which has
  // to come back exactly.
  const auto back = parseFloat(GetParam().text);
  ASSERT_TRUE(back.has_value());
  // Seven significant digits is what the text keeps; the value read back is that close.
  EXPECT_NEAR(*back, GetParam().value, std::abs(GetParam().value) * 1e-6f);
}

// 1234567 fits in seven digits and stays plain, while 12345678 is rounded to 1.234568 and takes an
// exponent. At the small end 0.0001 is still plain and 0.00001 becomes 1E-05, with two exponent
// digits. Minus zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatFormatTest,
    ::testing::Values(FloatCase{4.5f, "4.5"}, FloatCase{2.0f, "2"}, FloatCase{0.1f, "0.1"},
                      FloatCase{3.5f, "3.5"}, FloatCase{-11.77f, "-11.77"}, FloatCase{0.0f, "0"},
                      FloatCase{-0.0f, "0"}, FloatCase{-3.5f, "-3.5"}, FloatCase{1.0f / 3.0f, "0.3333333"},
                      FloatCase{1234567.0f, "1234567"}, FloatCase{12345678.0f, "1.234568E07"},
                      FloatCase{0.0001f, "0.0001"}, FloatCase{0.00001f, "1E-05"}));

TEST(PayloadFormatTest, NumbersIgnoreTheProcessLocale) {
  const char* chosen = nullptr;
  // German, French and Polish write 4.5 as 4,5, and the comma is what parts two coordinates in a
  // payload. setlocale returns null for a locale that is not installed, so the first one present
  // is used.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "pl_PL.UTF-8", "C.UTF-8"}) {
    if ((chosen = std::setlocale(LC_ALL, name)) != nullptr) break;
  }
  const std::string text = formatFloat(-11.77f);
  const auto back = parseFloat("4.5");
  // Both conversions are done by now; the locale goes back to C before the comparisons, so a
  // failure cannot leave it changed for later tests.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(text, "-11.77") << (chosen ? chosen : "no other locale installed");
  EXPECT_EQ(back, 4.5f);
}

TEST(PayloadFormatTest, NoFloatTextHoldsAPlusThatWouldCloseAPlayerDataFrame) {
  // Each value is large enough to need an exponent. The usual form of 3.0e7 would be 3E+07, and
  // '+' is the code that opens and closes a player record.
  for (float value : {3.0e7f, 1.0e20f, std::numeric_limits<float>::max(), -2.5e9f}) {
    const std::string text = formatFloat(value);
    EXPECT_EQ(text.find('+'), std::string::npos) << text;
    const auto back = parseFloat(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_NEAR(*back, value, std::abs(value) * 1e-6f) << text;
  }
}

TEST(PayloadFormatTest, PayloadsFollowTheFieldLayouts) {
  EXPECT_EQ(formatVector2({4, -3.5f}), "4,-3.5");
  EXPECT_EQ(encodeMovementInfo({{4.5f, 2}, 3, 0}), "4.5,2:3:0");
  EXPECT_EQ(encodeEnemySpawnInfo({{7, 11}, 4, "Enemy Bear"}), "7,11:4:Enemy Bear");
  EXPECT_EQ(encodeBlockInfo({{0, 0}, 100}), "0,0:100");
  // The fields are joined by colons in constructor order; the boolean is spelled True and the skin
  // goes last, as its number.
  EXPECT_EQ(
      encodePlayerData(PlayerData(2, 3, 4.5f, 2, 3, true, 9, 1200, 300, DetonautSkins::YELLOW_DETONAUT)),
      "2:3:4.5:2:3:True:9:1200:300:1");
  EXPECT_EQ(formatBool(false), "False");
}

TEST(PayloadFormatTest, FramesAreCodePayloadCode) {
  // A message without a payload is its code twice, with nothing between.
  const DetonautDTO explosion(GameInfo::BOMB_EXPLOSION);
  EXPECT_EQ(explosion.data, (std::vector<std::uint8_t>{')', ')'}));
  EXPECT_EQ(explosion.len, 2);
  EXPECT_EQ(DetonautDTO(GameInfo::TIMER_SYNC).data, (std::vector<std::uint8_t>{'%', '%'}));
  EXPECT_EQ(DetonautDTO(GameInfo::GAME_SYNC).data, (std::vector<std::uint8_t>{'"', '"'}));

  const DetonautDTO bomb(formatVector2({4.5f, 2}), GameInfo::BOMB_POSITION);
  EXPECT_EQ(std::string(bomb.data.begin(), bomb.data.end()), "*4.5,2*");
  // One byte of code, five of "4.5,2" and the code again make 7.
  EXPECT_EQ(bomb.len, 7);
  EXPECT_EQ(bomb.info, GameInfo{}) << "the code of a sent message travels in data only";
  EXPECT_EQ(bomb.payload(), "4.5,2");

  const std::uint8_t raw[] = {'3'};
  const DetonautDTO death(std::span<const std::uint8_t>(raw), 99, GameInfo::ENEMY_DEATH);
  EXPECT_EQ(std::string(death.data.begin(), death.data.end()), "&3&") << "the length argument is not used";
}

TEST(PayloadFormatTest, AFrameWhosePayloadHoldsItsCodeIsNotWellFramed) {
  EXPECT_TRUE(DetonautDTO("Stage 1-1", GameInfo::NEW_LEVEL_DATA).isWellFramed());
  // '#' is the code of this message. A reader of "#Stage #1#" would take "Stage " for the whole
  // payload and be left with "1#".
  EXPECT_FALSE(DetonautDTO("Stage #1", GameInfo::NEW_LEVEL_DATA).isWellFramed());
}

struct ParseCase {
  const char* text;
  bool ok;
};

class IntegerParseTest : public ::testing::TestWithParam<ParseCase> {};
TEST_P(IntegerParseTest, AcceptsOnlyPlainDecimal32BitIntegers) {
  EXPECT_EQ(parseInt32(GetParam().text).has_value(), GetParam().ok) << GetParam().text;
}
// The limits are those of a signed 32-bit number: 2147483647 is taken and 2147483648, one more, is
// refused rather than wrapped. The whole text must be the number, so a leading plus, a space on
// either side or a lone minus fails.
INSTANTIATE_TEST_SUITE_P(Texts, IntegerParseTest,
                         ::testing::Values(ParseCase{"0", true}, ParseCase{"-7", true},
                                           ParseCase{"2147483647", true}, ParseCase{"-2147483648", true},
                                           ParseCase{"2147483648", false},
                                           ParseCase{"99999999999999999999", false}, ParseCase{"", false},
                                           ParseCase{"+5", false}, ParseCase{" 5", false},
                                           ParseCase{"5 ", false}, ParseCase{"3.5", false},
                                           ParseCase{"0x10", false}, ParseCase{"-", false}));

class FloatParseTest : public ::testing::TestWithParam<ParseCase> {};
TEST_P(FloatParseTest, AcceptsOnlyFiniteEnUsFloats) {
  EXPECT_EQ(parseFloat(GetParam().text).has_value(), GetParam().ok) << GetParam().text;
}
// "1e39" is well formed but above the largest float, about 3.4e38, so it is refused like a written
// infinity. "3,5" fails because the comma is a separator here, not a decimal mark.
INSTANTIATE_TEST_SUITE_P(
    Texts, FloatParseTest,
    ::testing::Values(ParseCase{"3.5", true}, ParseCase{"-11.77", true}, ParseCase{"0", true},
                      ParseCase{"1E07", true}, ParseCase{"1e-05", true}, ParseCase{"3,5", false},
                      ParseCase{"", false}, ParseCase{"nan", false}, ParseCase{"NaN", false},
                      ParseCase{"inf", false}, ParseCase{"Infinity", false}, ParseCase{"1e39", false},
                      ParseCase{"1.5.2", false}, ParseCase{"--1", false}, ParseCase{" 1", false}));

TEST(PayloadFormatTest, BooleansReadInAnyCaseButNothingElse) {
  EXPECT_EQ(parseBool("True"), true);
  EXPECT_EQ(parseBool("false"), false);
  EXPECT_EQ(parseBool("1"), std::nullopt);
  EXPECT_EQ(parseBool("Truee"), std::nullopt);
}

TEST(PayloadFormatTest, CompoundPayloadsNeedExactlyTheirFields) {
  EXPECT_EQ(ConvertToVector2("-3.5,-0.5"), engine::Vec2(-3.5f, -0.5f));
  EXPECT_EQ(ConvertToVector2("1,2,3"), std::nullopt);
  EXPECT_EQ(ConvertToMovementInfo("1,2:3"), std::nullopt);
  EXPECT_EQ(ConvertToMovementInfo("1,2:3:4:5"), std::nullopt);
  // The last field is there but empty, which is no number. An enemy's name is text, so the next
  // line accepts an empty one.
  EXPECT_EQ(ConvertToBlockInfo("1,2:"), std::nullopt);
  EXPECT_EQ(ConvertToEnemySpawnInfo("1,2:3:"), (EnemySpawnInfo{{1, 2}, 3, ""}));
}

TEST(PayloadFormatTest, TemplateNamesCannotBePaths) {
  for (const char* name : {"Bear", "Arion - Head", "Coin Phantom 2", "Boss_Spidfire.v2"})
    EXPECT_TRUE(isSafeTemplateName(name)) << name;
  // These hold separators of either kind, a drive prefix, a control character or a letter outside
  // ASCII, or are empty or just dots. A dot inside a name is allowed, as "Boss_Spidfire.v2" shows
  // above.
  for (const char* name :
       {"", ".", "..", "../Enemy", "Enemies Prefabs\\Bear", "/etc/passwd", "C:Bear", "Bear\x01", "Bé"})
    EXPECT_FALSE(isSafeTemplateName(name)) << name;
}

TEST(PayloadFormatTest, RecordsSurviveTheTripThroughText) {
  // The fractions used here, such as 3.25 and -12.125, are exact in binary and short in decimal,
  // so the records can be compared for equality without a tolerance.
  const PlayerData data(1, 5, 3.25f, 4, 2, false, 11, 45000, 9876, DetonautSkins::SUPERMAN);
  EXPECT_EQ(ConvertToPlayerData(encodePlayerData(data)), data);
  const MovementInfo move{{-12.125f, 0.5f}, 8, 41};
  EXPECT_EQ(ConvertToMovementInfo(encodeMovementInfo(move)), move);
  const EnemySpawnInfo enemy{{3, -4}, 17, "Dragon"};
  EXPECT_EQ(ConvertToEnemySpawnInfo(encodeEnemySpawnInfo(enemy)), enemy);
  const BlockInfo blockInfo{{29, 11}, 7};
  EXPECT_EQ(ConvertToBlockInfo(encodeBlockInfo(blockInfo)), blockInfo);
}

}  // namespace
}  // namespace game
