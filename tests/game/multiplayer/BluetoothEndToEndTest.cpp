// Two copies of the built program play one level together over the local Bluetooth
// backend, each headless with its own scripted input, data directory and trace, sharing
// only the runtime folder where hosts offer their service: the host goes MultiPlayer >
// Campage > Bluetooth > Host Game > slot 1 and waits; the other goes the same way to Find
// Game and chooses the host from the device list. Both play "Stage 1-1" (a small map of
// the tests' own, on which the creature stays shut in its dead end), the other hero walks
// a little; then the host is killed and the other copy must show its connection-closed
// panel within 10.5 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/ProgramCopy.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test_support::ProgramCopy;
using test_support::waitUntil;
using Json = ProgramCopy::Json;
using Clock = std::chrono::steady_clock;

// The main menu to the host/join screen over Bluetooth: a row down, Campage, the second
// connection row.
constexpr const char* kToJoinHostScreen = R"(60 Down down
62 Down up
120 Enter down
122 Enter up
400 Enter down
402 Enter up
650 Down down
652 Down up
700 Enter down
702 Enter up
)";

// Host Game, then slot 1.
constexpr const char* kHost = R"(1000 Enter down
1002 Enter up
1100 Enter down
1102 Enter up
)";

// Find Game; the keys start on the first device listed; choose it; in the level, a few
// steps to the right.
constexpr const char* kJoin = R"(960 Down down
962 Down up
1000 Enter down
1002 Enter up
1100 Enter down
1102 Enter up
scene Stage 1-1
300 Right down
330 Right up
)";

bool inScene(const Json& e, const char* scene) { return e.value("scene", "") == scene; }
bool bluetooth(const Json& e) {
  return e.value("transport", "") == "bluetooth" && e.value("backend", "") == "local";
}

class BluetoothEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("detonaut-bt-duet-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "assets" / "levels");
    fs::create_directories(dir_ / "run");
    fs::permissions(dir_ / "run", fs::perms::owner_all);
    const fs::path levels = fs::path(DETONAUT_SOURCE_DIR) / "assets" / "levels";
    fs::copy_file(fs::path(DETONAUT_TEST_FIXTURES) / "multiplayer" / "duet.tmj",
                  dir_ / "assets" / "levels" / "Stage 1-1.tmj");
    fs::create_directory_symlink(levels / "tilesets", dir_ / "assets" / "levels" / "tilesets");
    std::ofstream(dir_ / "host.txt") << kToJoinHostScreen << kHost;
    std::ofstream(dir_ / "join.txt") << kToJoinHostScreen << kJoin;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::unique_ptr<ProgramCopy> copy(const std::string& name, const char* seed) {
    return std::make_unique<ProgramCopy>(
        dir_, name,
        std::vector<std::string>{"--seed", seed, "--data-dir", (dir_ / name).string(), "--input",
                                 (dir_ / (name + ".txt")).string()},
        std::vector<std::string>{"DETONAUT_BLUETOOTH=local", "XDG_RUNTIME_DIR=" + (dir_ / "run").string(),
                                 "DETONAUT_ASSETS_DIR=" + (dir_ / "assets").string()});
  }

  fs::path dir_;
};

TEST_F(BluetoothEndToEnd, TwoCopiesPlayALevelTogetherAndTheOneLeftShowsThePeerIsGone) {
  auto host = copy("host", "7");
  ASSERT_TRUE(host->running());
  ASSERT_TRUE(waitUntil(
      [&] {
        return host->has("connection_state", [](const Json& e) { return e.value("state", "") == "WAITING"; });
      },
      std::chrono::seconds(60)))
      << host->story();
  EXPECT_TRUE(host->has("lobby_opened", bluetooth)) << host->story();

  auto join = copy("join", "8");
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
  ASSERT_TRUE(waitUntil([&] { return started(*host, "host") && started(*join, "client") && hostSawSteps(); },
                        std::chrono::seconds(60)))
      << host->story() << join->story();

  // The host goes away without a word; the other device tells its player soon.
  host->kill();
  const auto killedAt = Clock::now();
  const bool told = waitUntil([&] { return join->has("peer_lost"); }, std::chrono::seconds(20));
  const double after = std::chrono::duration<double>(Clock::now() - killedAt).count();
  join->kill();
  ASSERT_TRUE(told) << join->story();
  EXPECT_LT(after, 10.5);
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
