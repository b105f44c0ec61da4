// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON form of plain records: member order, each field type, defaults for missing
// members, and rejection of text that does not fit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/store/Json.h"

namespace engine::store::jsontest {

enum class Skin { DEFAULT = 0, YELLOW = 1, BLUE = 2 };

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};
DETONAUT_RECORD(Point, x, y)

struct Everything {
  int a = 1;
  double b = 2.5;
  bool c = true;
  std::string d = "x";
  Vec2 v{1.0f, 2.0f};
  std::vector<int> list{1, 2};
  float f = 4.5f;
  Skin skin = Skin::BLUE;
  Point p{3, 4};
  std::vector<Point> path{{1, 1}};
  std::vector<bool> owned{true, false, false, false};
  std::vector<Vec2> pads{{0.5f, -1.0f}};
  std::vector<std::string> names{"a"};
  bool operator==(const Everything&) const = default;
};
DETONAUT_RECORD(Everything, a, b, c, d, v, list, f, skin, p, path, owned, pads, names)

// Declared in a different order from its fields: the listed order wins.
struct Reordered {
  int first = 1;
  int second = 2;
};
DETONAUT_RECORD(Reordered, second, first)

// A field stored under a key its name no longer has, between plain ones.
struct Renamed {
  int before = 1;
  engine::Vec2 joystick{3, 4};
  int after = 2;
  bool operator==(const Renamed&) const = default;
};
DETONAUT_RECORD(Renamed, before, (joystick, "joystic"), after)

TEST(JsonRecord, AKeyedEntryWritesAndReadsItsFieldUnderTheStoredKeyOnly) {
  EXPECT_EQ(toJson(Renamed{}), R"({"before":1,"joystic":{"x":3.0,"y":4.0},"after":2})");
  const auto read = fromJson<Renamed>(R"({"before":5,"joystic":{"x":7.0,"y":8.0},"after":6})");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, (Renamed{5, {7, 8}, 6}));
  // The field's own name is not a stored key: it is ignored like any unknown member.
  EXPECT_EQ(fromJson<Renamed>(R"({"joystick":{"x":7.0,"y":8.0}})"), Renamed{});
  EXPECT_FALSE(fromJson<Renamed>(R"({"joystic":"not a vector"})").has_value());
}

TEST(JsonRecord, WritesMembersInListedOrderCompactly) {
  EXPECT_EQ(toJson(Everything{}),
            R"({"a":1,"b":2.5,"c":true,"d":"x","v":{"x":1.0,"y":2.0},"list":[1,2],"f":4.5,"skin":2,)"
            R"("p":{"x":3,"y":4},"path":[{"x":1,"y":1}],"owned":[true,false,false,false],)"
            R"("pads":[{"x":0.5,"y":-1.0}],"names":["a"]})");
  EXPECT_EQ(toJson(Reordered{}), R"({"second":2,"first":1})");
}

TEST(JsonRecord, RoundTripsEveryFieldType) {
  Everything e;
  e.a = std::numeric_limits<int>::min();
  e.b = -1.0 / 3.0;
  e.c = false;
  e.d = "quote \" backslash \\ newline \n tab \t unicode \xC3\xA9 \xE2\x9C\x93";
  e.v = {-322.0f, 245.25f};
  e.list = {};
  e.f = 0.1f;
  e.skin = Skin::YELLOW;
  e.p = {-7, 8};
  e.path = {{1, 2}, {3, 4}, {5, 6}};
  e.owned = {true, true, false, true};
  e.pads = {};
  e.names = {"", "two words"};
  auto back = fromJson<Everything>(toJson(e));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, e);
}

struct FloatCase {
  float value;
  const char* text;
};

TEST(JsonRecord, FloatsAreWrittenShortestAndReadBackExactly) {
  for (const auto& c :
       {FloatCase{1.0f, "1.0"}, FloatCase{4.5f, "4.5"}, FloatCase{0.1f, "0.1"}, FloatCase{-201.0f, "-201.0"},
        FloatCase{1.1f, "1.1"}, FloatCase{3.3333333f, "3.3333333"}, FloatCase{1e-7f, "1e-07"},
        FloatCase{0.0f, "0.0"}}) {
    SCOPED_TRACE(c.text);
    std::vector<float> one{c.value};
    EXPECT_EQ(toJson(one), std::string("[") + c.text + "]");
    auto back = fromJson<std::vector<float>>(toJson(one));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back->at(0)), std::bit_cast<std::uint32_t>(c.value));
  }
}

TEST(JsonRecord, AnyFiniteFloatReadsBackBitForBit) {
  std::mt19937 random(12345);
  std::vector<float> values;
  while (values.size() < 100000) {
    float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(f)) values.push_back(f);
  }
  auto back = fromJson<std::vector<float>>(toJson(values));
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_EQ(std::bit_cast<std::uint32_t>((*back)[i]), std::bit_cast<std::uint32_t>(values[i])) << values[i];
  }
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  auto e = fromJson<Everything>(R"({"a":7,"p":{"y":9},"future":{"anything":[1,2]}})");
  ASSERT_TRUE(e.has_value());
  Everything expected;
  expected.a = 7;
  expected.p.y = 9;  // p.x keeps its default too
  EXPECT_EQ(*e, expected);
  EXPECT_EQ(fromJson<Everything>("{}"), Everything{});
}

TEST(JsonRecord, ANonFiniteFloatDoesNotMakeTheRecordUnreadable) {
  Everything e;
  e.f = std::numeric_limits<float>::quiet_NaN();
  e.v.x = std::numeric_limits<float>::infinity();
  std::string text = toJson(e);
  auto back = fromJson<Everything>(text);
  ASSERT_TRUE(back.has_value()) << text;
  EXPECT_EQ(back->f, Everything{}.f);
  EXPECT_EQ(back->v.x, Everything{}.v.x);
}

TEST(JsonRecord, StringsThatAreNotUtf8AreStillWritten) {
  Everything e;
  e.d = "bad \xFF\xFE bytes";
  std::string text;
  ASSERT_NO_THROW(text = toJson(e));
  auto back = fromJson<Everything>(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->d, "bad \xEF\xBF\xBD\xEF\xBF\xBD bytes");  // each bad byte became U+FFFD
}

TEST(JsonRecord, RejectsTextThatIsNotJsonOrDoesNotFit) {
  for (const char* text : {
           "",
           "{",
           "{\"a\":1,}",
           "{} trailing",
           "not json",
           "null",
           "[]",
           "42",
           R"({"a":"1"})",              // string for an int
           R"({"a":1.5})",              // fraction for an int
           R"({"a":4294967296})",       // out of range for int
           R"({"a":null})",             // null for an int
           R"({"c":1})",                // number for a bool
           R"({"d":5})",                // number for a string
           R"({"b":"2.5"})",            // string for a double
           R"({"f":1e300})",            // out of range for a float
           R"({"v":[1,2]})",            // array for a vector
           R"({"v":{"x":"1"}})",        // string inside a vector
           R"({"list":{"0":1}})",       // object for a list
           R"({"list":[1,"2"]})",       // one bad element spoils the list
           R"({"skin":"BLUE"})",        // enumerations are numbers
           R"({"path":[{"x":true}]})",  // bad member of a nested record in a list
       }) {
    EXPECT_FALSE(fromJson<Everything>(text).has_value()) << text;
  }
}

TEST(JsonRecord, OrderedJsonFormIsTheSameData) {
  OrderedJson j = toOrderedJson(Point{5, 6});
  EXPECT_EQ(j.dump(), R"({"x":5,"y":6})");
  j["y"] = 60;
  EXPECT_EQ(fromOrderedJson<Point>(j), (Point{5, 60}));
}

}  // namespace engine::store::jsontest
