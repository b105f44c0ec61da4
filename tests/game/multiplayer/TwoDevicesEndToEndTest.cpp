// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the built program play one campaign level together over 127.0.0.1, each
// headless with its own scripted input, data directory and trace, as two players would:
// the host goes MultiPlayer > Campaign > TCP/IP > Host Game > slot 1 and waits; the other
// goes the same way to Find Game and types 127.0.0.1. Both then play "Stage 1-1", here a
// small map of the test's own on which every step is certain: the host's hero bombs the
// creature in its dead end, the other hero walks a little, plants and stands on its bomb,
// the host breaks the block that hides the portal and walks into it; both go on to the
// real "Stage 1-2". Then one copy is killed, and the other must show its connection-closed
// panel within 10.5 s.
//
// While connected, a copy without a window keeps to real time (the other device's clocks
// are real), so this test takes the level's own time: about fifteen seconds.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "engine/store/Preferences.h"
#include "game/multiplayer/TwoCopiesTest.h"
#include "game/persistence/Save.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test_support::ProgramCopy;
using Json = ProgramCopy::Json;

// ---- the two players' scripts ----------------------------------------------------------------

// In the level: a key that cuts the intro short (play starts at once, a second after the
// level appeared, when the other device has its level too), a bomb at the start, away to the
// right, back to the block, a bomb, away to the left, and into the portal the block hid.
constexpr const char* kHostInLevel = R"(scene Stage 1-1
60 Down down
61 Down up
64 Space down
66 Space up
68 Right down
148 Right up
266 Right down
306 Right up
311 Space down
313 Space up
316 Left down
406 Left up
566 Right down
686 Right up
)";

// The host's address, connect; in the level the intro cut short as well, a few steps right
// and a bomb to stand on.
constexpr const char* kJoinAndPlay = R"(1100 text 127.0.0.1
1150 Enter down
1152 Enter up
scene Stage 1-1
60 Down down
61 Down up
106 Right down
136 Right up
146 Space down
148 Space up
)";

// ---- running copies of the program -----------------------------------------------------------

std::uint16_t freeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  at.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
  socklen_t length = sizeof at;
  getsockname(fd, reinterpret_cast<sockaddr*>(&at), &length);
  close(fd);
  return ntohs(at.sin_port);
}

class TwoDevicesEndToEnd : public test::TwoCopiesTest {
 protected:
  void SetUp() override {
    makeFolder("detonaut-duet");
    fs::copy_file(realLevels() / "Stage 1-2.tmj", levels() / "Stage 1-2.tmj");

    // The host's first hero reaches two cells, the length of the creature's dead end.
    auto& store = engine::store::Preferences::instance();
    ASSERT_TRUE(store.open(dir_ / "host").ok);
    PlayerData host = Save::campaignDefaults();
    host.explosionRange = 2;
    Save::setSave("multi1/player1", host);
    store.close();

    writeScript("host",
                std::string(test::kToConnectionRows) + test::kTcpIpRow + test::kHostInSlot1 + kHostInLevel);
    writeScript("join",
                std::string(test::kToConnectionRows) + test::kTcpIpRow + test::kFindGame + kJoinAndPlay);
  }

  // A copy on `port` of 127.0.0.1.
  std::unique_ptr<ProgramCopy> copyOnPort(const std::string& name, const char* seed,
                                          const std::string& port) {
    return copy(name, seed, {"--port", port, "--listen", "127.0.0.1", "--frames", "100000"});
  }
};

TEST_F(TwoDevicesEndToEnd, TwoCopiesPlayALevelTogetherAndTheOneLeftShowsThePeerIsGone) {
  const std::string port = std::to_string(freeLoopbackPort());
  auto host = copyOnPort("host", "7", port);
  ASSERT_TRUE(host->running());
  ASSERT_TRUE(waitsForPeer(*host)) << host->story();
  EXPECT_TRUE(host->has("lobby_opened", [](const Json& e) { return e.value("address", "") == "127.0.0.1"; }));

  auto join = copyOnPort("join", "8", port);
  ASSERT_TRUE(join->running());
  const auto reached = [](const ProgramCopy& c, const char* scene) {
    return c.has("scene_loaded", [scene](const Json& e) { return e.value("name", "") == scene; });
  };
  // Through the portal, and the next level rebuilt on the other device (the host announces
  // its creatures first and ends with the map's end marker).
  const bool bothThrough = test_support::waitUntil(
      [&] {
        return reached(*host, "Stage 1-2") && reached(*join, "Stage 1-2") &&
               join->events("level_received").size() == 2;
      },
      std::chrono::seconds(90));
  ASSERT_TRUE(bothThrough) << host->story() << join->story();

  // One device goes away without a word; the other tells its player soon.
  const auto told = secondsToTellPeerIsGone(*join, *host);
  ASSERT_TRUE(told) << host->story();
  EXPECT_LT(*told, 10.5);
  EXPECT_TRUE(host->has("peer_lost", [](const Json& e) { return inScene(e, "Stage 1-2"); })) << host->story();

  // Both played the same level, the other device with the host's records.
  EXPECT_TRUE(host->has("level_started", [](const Json& e) {
    return e.value("role", "") == "host" && inScene(e, "Stage 1-1");
  }));
  EXPECT_TRUE(join->has("level_started", [](const Json& e) {
    return e.value("role", "") == "client" && inScene(e, "Stage 1-1");
  }));
  EXPECT_TRUE(join->has("record_stored", [](const Json& e) { return e.value("key", "") == "temp/player1"; }));

  // The other device showed the host's blocks and creatures, on the test's map and the real one.
  const auto announced = host->events("level_announced");
  const auto received = join->events("level_received");
  ASSERT_EQ(announced.size(), 2u) << host->story();
  ASSERT_EQ(received.size(), 2u) << join->story();
  for (std::size_t k = 0; k < 2; ++k) EXPECT_EQ(received[k]["blocks"], announced[k]["blocks"]) << k;
  EXPECT_EQ(announced[0]["blocks"], 1);
  EXPECT_TRUE(received[0]["portal"].get<bool>()) << "the client knows which block hides the portal";
  const int enemies = announced[0]["enemies"].get<int>() + announced[1]["enemies"].get<int>();
  EXPECT_EQ(static_cast<int>(join->events("enemy_received").size()), enemies);

  // Each hero's steps and bombs appeared on the other screen.
  std::set<std::string> hostHeroCells, joinHeroCells;
  for (auto& e : join->events("peer_hero_cell"))
    if (e["player"] == 1) hostHeroCells.insert(e["x"].dump() + "," + e["y"].dump());
  for (auto& e : host->events("peer_hero_cell"))
    if (e["player"] == 2) joinHeroCells.insert(e["x"].dump() + "," + e["y"].dump());
  EXPECT_GE(hostHeroCells.size(), 5u) << join->story();
  EXPECT_GE(joinHeroCells.size(), 2u) << host->story();
  EXPECT_GE(join->events("peer_bomb").size(), 1u) << join->story();
  EXPECT_EQ(host->events("peer_bomb").size(), 1u) << host->story();

  // The creature died on the host and then on the other screen; the other hero's death
  // on its own bomb was seen by the host.
  EXPECT_TRUE(host->has("enemy_killed"));
  EXPECT_TRUE(join->has("enemy_killed"));
  EXPECT_TRUE(join->has("hero_died", [](const Json& e) { return e["player"] == 2; })) << join->story();
  EXPECT_TRUE(host->has("peer_hero_died", [](const Json& e) { return e["player"] == 2; })) << host->story();

  // The host's hero took the portal; the other device followed it to the next level.
  EXPECT_TRUE(host->has("portal_entered"));
  EXPECT_FALSE(join->has("portal_entered")) << "the client does not run the portal itself";
}

}  // namespace
}  // namespace game
