// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/store/Json.h"
#include "engine/store/Preferences.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/persistence/RecordLimits.h"
#include "game/persistence/Save.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/StreamTestSupport.h"
#include "support/TempDataDir.h"

namespace game {
namespace {

// A hero's bounded numbers reach play from two readers: the stored record (brought into
// range) and the PLAYER_DATA message (refused when out of range). Both must hold them to
// the same table, so a hero the host plays with is one the client accepts, and a value
// neither would take is caught on both paths.
struct BoundedField {
  const char* member;  // name in the stored record
  double min;
  double max;
  double step;  // the smallest step beyond an edge
  void (*set)(PlayerData&, double);
  double (*get)(const PlayerData&);
};

const BoundedField kFields[] = {
    {"numberOfBombs", RecordLimits::kMinBombs, RecordLimits::kMaxBombs, 1,
     [](PlayerData& d, double v) { d.numberOfBombs = static_cast<std::int32_t>(v); },
     [](const PlayerData& d) { return static_cast<double>(d.numberOfBombs); }},
    {"explosionRange", RecordLimits::kMinExplosionRange, RecordLimits::kMaxExplosionRange, 1,
     [](PlayerData& d, double v) { d.explosionRange = static_cast<std::int32_t>(v); },
     [](const PlayerData& d) { return static_cast<double>(d.explosionRange); }},
    {"speed", RecordLimits::kMinSpeed, RecordLimits::kMaxSpeed, 0.25,
     [](PlayerData& d, double v) { d.speed = static_cast<float>(v); },
     [](const PlayerData& d) { return static_cast<double>(d.speed); }},
    {"life", 0, RecordLimits::kMaxLives, 1,
     [](PlayerData& d, double v) { d.life = static_cast<std::int32_t>(v); },
     [](const PlayerData& d) { return static_cast<double>(d.life); }},
};

class HeroLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetGameState();
    dataDir_.emplace("detonaut-hero-limits");
  }
  void TearDown() override {
    dataDir_.reset();
    test::resetGameState();
  }

  // A hero every reader takes, with one field changed.
  static PlayerData heroWith(const BoundedField& field, double value) {
    PlayerData d(1, 2, 3.0f, 2, 3, false, 8, 0, 0, DetonautSkins::DEFAULT);
    d.playedLevel = "Stage 1-1";
    field.set(d, value);
    return d;
  }

  // Whole-number fields are written as whole numbers, as the game writes them.
  static std::string number(const BoundedField& field, double value) {
    if (field.step == 1) return std::to_string(static_cast<long long>(value));
    return engine::store::OrderedJson(value).dump();
  }

  // The value the record reader makes of the field, and whether it set the text aside.
  static std::pair<double, bool> readFromRecord(const BoundedField& field, double value) {
    auto& store = engine::store::Preferences::instance();
    store.deleteKey("single/player1.unreadable");
    const std::string text =
        R"({"playedLevel":"Stage 1-1",")" + std::string(field.member) + "\":" + number(field, value) + "}";
    EXPECT_TRUE(store.setString("single/player1", text));
    const double read = field.get(Save::getSave("single/player1"));
    return {read, store.hasKey("single/player1.unreadable")};
  }

  // Whether the client takes a PLAYER_DATA message carrying the field.
  static bool takenFromWire(const BoundedField& field, double value) {
    ClientStateStream::clearTempPlayerData();
    MultiplayerTcpClient::SetPlayerData(encodePlayerData(heroWith(field, value)));
    return ClientStateStream::takeTempPlayerData().size() == 1;
  }

 private:
  std::optional<test_support::TempDataDir> dataDir_;
};

TEST_F(HeroLimitsTest, BothReadersTakeEachEdgeAndNothingBeyond) {
  for (const BoundedField& f : kFields) {
    SCOPED_TRACE(f.member);
    for (const double edge : {f.min, f.max}) {
      EXPECT_EQ(readFromRecord(f, edge), std::make_pair(edge, false)) << "record at " << edge;
      EXPECT_TRUE(takenFromWire(f, edge)) << "wire at " << edge;
    }
    const std::pair<double, double> beyond[] = {{f.min - f.step, f.min}, {f.max + f.step, f.max}};
    for (const auto& [value, edge] : beyond) {
      EXPECT_EQ(readFromRecord(f, value), std::make_pair(edge, true)) << "record at " << value;
      EXPECT_FALSE(takenFromWire(f, value)) << "wire at " << value;
    }
  }
}

}  // namespace
}  // namespace game
