// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the built program play one level together over the local Bluetooth
// backend, each headless with its own scripted input, data directory and trace, sharing
// only the runtime folder where hosts offer their service: the host goes MultiPlayer >
// Campaign > Bluetooth > Host Game > slot 1 and waits; the other goes the same way to Find
// Game and chooses the host from the device list. Both play "Stage 1-1" (a small map of
// the tests' own, on which the creature stays shut in its dead end), the other hero walks
// a little; then the host is killed and the other copy must show its connection-closed
// panel within 10.5 s.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "game/multiplayer/TwoCopiesTest.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test_support::ProgramCopy;
using Json = ProgramCopy::Json;

// The keys start on the first device listed; choose it; in the level, a few steps to the
// right.
constexpr const char* kChooseFirstAndPlay = R"(1100 Enter down
1102 Enter up
scene Stage 1-1
300 Right down
330 Right up
)";

bool bluetooth(const Json& e) {
  return e.value("transport", "") == "bluetooth" && e.value("backend", "") == "local";
}

class BluetoothEndToEnd : public test::TwoCopiesTest {
 protected:
  void SetUp() override {
    makeFolder("detonaut-bt-duet");
    fs::create_directories(dir_ / "run");
    fs::permissions(dir_ / "run", fs::perms::owner_all);
    writeScript("host", std::string(test::kToConnectionRows) + test::kBluetoothRow + test::kHostInSlot1);
    writeScript("join", std::string(test::kToConnectionRows) + test::kBluetoothRow + test::kFindGame +
                            kChooseFirstAndPlay);
  }

  // A copy on the local Bluetooth backend, whose hosts offer their service in the shared
  // runtime folder.
  std::unique_ptr<ProgramCopy> copyOnBluetooth(const std::string& name, const char* seed) {
    return copy(name, seed, {}, {"DETONAUT_BLUETOOTH=local", "XDG_RUNTIME_DIR=" + (dir_ / "run").string()});
  }
};

TEST_F(BluetoothEndToEnd, TwoCopiesPlayALevelTogetherAndTheOneLeftShowsThePeerIsGone) {
  auto host = copyOnBluetooth("host", "7");
  ASSERT_TRUE(host->running());
  ASSERT_TRUE(waitsForPeer(*host)) << host->story();
  EXPECT_TRUE(host->has("lobby_opened", bluetooth)) << host->story();

  auto join = copyOnBluetooth("join", "8");
  ASSERT_TRUE(join->running());
  const auto started = [](const ProgramCopy& c, const char* role) {
    return c.has("level_started",
                 [role](const Json& e) { return e.value("role", "") == role && inScene(e, "Stage 1-1"); });
  };
  // Both in the level, and the other hero's steps seen by the host.
  const auto hostSawSteps = [&] {
    std::set<std::string> cells;
    for (auto& e : host->events("peer_hero_cell"))
      if (e["player"] == 2) cells.insert(e["x"].dump() + "," + e["y"].dump());
    return cells.size() >= 2;
  };
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return started(*host, "host") && started(*join, "client") && hostSawSteps(); },
      std::chrono::seconds(60)))
      << host->story() << join->story();

  // The host goes away without a word; the other device tells its player soon.
  const auto told = secondsToTellPeerIsGone(*host, *join);
  ASSERT_TRUE(told) << join->story();
  EXPECT_LT(*told, 10.5);
  EXPECT_TRUE(join->has("peer_lost", [](const Json& e) { return inScene(e, "Stage 1-1"); })) << join->story();

  // It went over Bluetooth, and the other device built the host's level.
  EXPECT_TRUE(host->has("connection_state",
                        [](const Json& e) { return e.value("state", "") == "ACCEPT" && bluetooth(e); }));
  EXPECT_TRUE(join->has("connection_state",
                        [](const Json& e) { return e.value("state", "") == "CONNECTED" && bluetooth(e); }));
  EXPECT_TRUE(join->has("peer_left", bluetooth)) << join->story();
  const auto announced = host->events("level_announced");
  const auto received = join->events("level_received");
  ASSERT_FALSE(announced.empty()) << host->story();
  ASSERT_FALSE(received.empty()) << join->story();
  EXPECT_EQ(received[0]["blocks"], announced[0]["blocks"]);
}

}  // namespace
}  // namespace game
