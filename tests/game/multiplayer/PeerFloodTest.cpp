// SPDX-License-Identifier: GPL-3.0-or-later
// A host that announces more than a level can hold: what it sends beyond that is dropped
// with one log line per kind, so the joining device neither grows nor slows without end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "game/multiplayer/CommonDecoding.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/MultiplayerTcpServer.h"
#include "game/multiplayer/WireTestSupport.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/PeerLimits.h"
#include "game/streams/StreamTestSupport.h"

namespace game {
namespace {

// Feeds the receiving code far more frames than a level needs and measures what is kept, delivered
// and logged. receive() builds the flood as one string and runs it through
// MultiplayerTcpClient::receiveFrames on the calling thread, so no socket is involved and the
// lists can be read as soon as it returns. The cases compare those lists with PeerLimits and count
// log lines. The streams holding the lists are shared by the process, so the fixture resets them
// before and after each test.
constexpr int kFlood = 20'000;

class PeerFloodTest : public ::testing::Test {
 protected:
  void SetUp() override { test::resetGameState(); }
  void TearDown() override { test::resetGameState(); }

  /// `count` frames of `code` with the payload `payload(i)`, read by the joining device.
  template <class Payload>
  static void receive(char code, int count, Payload payload) {
    std::string bytes;
    // payload(i) has to return a std::string: a char added to a plain character pointer would move
    // the pointer instead of joining text.
    for (int i = 0; i < count; ++i) bytes += code + payload(i) + code;
    test::StringByteSource source(std::move(bytes));
    MultiplayerTcpClient::receiveFrames(source);
  }
  static std::size_t linesMentioning(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search goes on behind each match, so matches never overlap; part must not be empty, or
    // the position would stand still.
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
    return n;
  }
};

TEST_F(PeerFloodTest, EachListTheHostFillsStopsAtWhatALevelHolds) {
  struct Case {
    const char* what;
    char code;
    std::function<std::string(int)> payload;
    std::function<std::size_t()> size;
    std::size_t limit;
    std::string logged;
  };
  // Enemy ids, block cells and death ids differ for each i, so whatever is missing was dropped for
  // the limit and not as a repeat: block 41, for example, lies at 1,1. The player records are all
  // the same and still fill their list.
  const std::vector<Case> cases = {
      {"enemies", '(', [](int i) { return std::to_string(i % 20) + ",3:" + std::to_string(i) + ":Bear"; },
       [] { return ClientStateStream::enemy().size(); }, PeerLimits::kEnemies,
       "more enemies than a level holds"},
      {"blocks", '?', [](int i) { return std::to_string(i % 40) + "," + std::to_string(i / 40) + ":0"; },
       [] { return ClientStateStream::map().size(); }, PeerLimits::kBlocks, "more blocks than a level holds"},
      {"deaths", '&', [](int i) { return std::to_string(i); },
       [] { return NetworkStateStream::enemyDeathList().size(); }, PeerLimits::kDeaths,
       "more deaths than a level holds"},
      {"player records", '+', [](int) { return std::string("1:3:4.5:2:3:True:9:1200:300:1"); },
       [] { return ClientStateStream::tempPlayerData().size(); }, PeerLimits::kPlayers,
       "more player records than a level holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::resetGameState();
    testing::internal::CaptureStderr();
    receive(c.code, kFlood, c.payload);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.size(), c.limit);
    // Thousands of frames are dropped, yet one line tells of them. The failure message shows only
    // the first 500 characters of the log.
    EXPECT_EQ(linesMentioning(log, c.logged), 1u) << log.substr(0, 500);
  }
}

TEST_F(PeerFloodTest, AFloodOfEnemiesLeavesTheMainThreadLittleToDo) {
  std::size_t seen = 0;
  auto watching = ClientStateStream::getEnemy().observeOnMainThread().subscribe(
      [&seen](const ClientStateStream::EnemyListRef& list) { seen = list.get().size(); });
  // Empties the queue first, so that pending() below counts the deliveries of the flood alone.
  engine::MainThreadQueue::drain();
  receive('(', kFlood, [](int i) { return "1,1:" + std::to_string(i) + ":Bear"; });
  // One delivery per enemy taken, none for those left out.
  EXPECT_EQ(engine::MainThreadQueue::pending(), PeerLimits::kEnemies);
  engine::MainThreadQueue::drain();
  EXPECT_EQ(seen, PeerLimits::kEnemies);
}

TEST_F(PeerFloodTest, TheNextLevelIsAnnouncedInFullAgain) {
  testing::internal::CaptureStderr();
  // Five enemies over the limit bring the first log line.
  receive('(', PeerLimits::kEnemies + 5, [](int i) { return "1,1:" + std::to_string(i) + ":Bear"; });
  ClientStateStream::clearEnemyList();  // the level is left
  // The three dragons go in first, so finding one at the front shows that the list was really
  // emptied. With them in place, the following kEnemies bears are three too many, which brings the
  // second line.
  receive('(', 3, [](int i) { return "2,2:" + std::to_string(i) + ":Dragon"; });
  receive('(', PeerLimits::kEnemies, [](int i) { return "1,1:" + std::to_string(i) + ":Bear"; });
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ClientStateStream::enemy().size(), PeerLimits::kEnemies);
  EXPECT_EQ(ClientStateStream::enemy().front().name, "Dragon");
  EXPECT_EQ(linesMentioning(log, "more enemies than a level holds"), 2u) << "once for each level";
}

TEST_F(PeerFloodTest, AFloodOfBadFramesIsLoggedAFewLinesASecond) {
  test::LogCapture log;
  std::string bytes;
  // The frame itself is sound and its code known; only the payload is bad, having three fields and
  // no number.
  for (int i = 0; i < kFlood; ++i) bytes += "*not,a,position*";
  test::StringByteSource source(std::move(bytes));
  MultiplayerTcpServer::receiveFrames(source);
  std::size_t lines = 0;
  // rfind with position 0 can match only at the start of a line, so this counts lines that begin
  // with "dropped".
  for (const std::string& line : log.lines())
    if (line.rfind("dropped", 0) == 0) ++lines;
  EXPECT_GT(lines, 0u);
  // A second may turn while the flood is read: its lines, and one that counts the rest.
  EXPECT_LE(lines, 2 * (wire::kDropLinesPerSecond + 1));
}

TEST_F(PeerFloodTest, EveryLevelTheGameShipsFitsTheLimits) {
  std::size_t levels = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(DETONAUT_SOURCE_DIR) / "assets")) {
    if (entry.path().extension() != ".tmj") continue;
    std::ifstream in(entry.path());
    const auto map = nlohmann::json::parse(in);
    EXPECT_LE(map.at("width").get<std::size_t>() * map.at("height").get<std::size_t>(),
              PeerLimits::kLevelCells)
        << entry.path();
    ++levels;
  }
  // Without this, a walk that found no maps would pass with nothing checked.
  EXPECT_GT(levels, 64u);
}

}  // namespace
}  // namespace game
