// SPDX-License-Identifier: GPL-3.0-or-later
// The trace file: every line is on disk at once, and a file that stops taking lines says
// so instead of leaving a run to pass for traced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace engine {
namespace {

TEST(TraceTest, LinesReachTheFileAtOnceAndAFullDeviceIsReported) {
  const std::string path = ::testing::TempDir() + "/detonaut-trace-test.jsonl";
  ASSERT_TRUE(Trace::open(path));
  Trace::event("first", {{"n", 1}});
  // Read while the trace is still open: closing would flush the stream anyway and hide a line that
  // event() had left in a buffer.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\"event\":\"first\""), std::string::npos) << "flushed with the event";
  Trace::close();
  EXPECT_EQ(Trace::writeError(), "");
  std::filesystem::remove(path);

  // On Linux this device opens normally but fails writes for lack of space. Where it is missing,
  // only the rest of the test is skipped; the checks above have already run.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ASSERT_TRUE(Trace::open("/dev/full")) << "it opens like any file";
  EXPECT_EQ(Trace::writeError(), "");
  Trace::event("lost");
  // Only the start of the message is matched, up to the bracket, so the reason that follows may
  // differ.
  EXPECT_NE(Trace::writeError().find("cannot write trace file /dev/full ("), std::string::npos)
      << Trace::writeError();
  EXPECT_FALSE(Trace::enabled()) << "writing stops at the first failure";
  Trace::close();
  ASSERT_TRUE(Trace::open(path));
  EXPECT_EQ(Trace::writeError(), "") << "a new file starts clean";
  Trace::close();
  std::filesystem::remove(path);
}

// Once a peer's bomb flood wrote 339 MB of trace in 10 s.
TEST(TraceTest, AFloodIsALineASecondWithACount) {
  // Puts the clock back to second 0, the value the summary line is checked for.
  Time::reset();
  std::vector<nlohmann::ordered_json> lines;
  Trace::setSink([&](const nlohmann::ordered_json& line) { lines.push_back(line); });
  // No frame begins inside this loop, so the clock stands still and all 20'000 events fall into
  // one second.
  for (int i = 0; i < 20'000; ++i) Trace::event("peer_bomb", {{"x", i}});
  // The limit counts per kind, so this line gets through although peer_bomb has used up its own.
  Trace::event("game_state", {{"state", "GAMEPLAY"}});
  for (int f = 0; f < 60; ++f) Time::beginFrame(Time::kFrameTime);
  // The first event after the second has turned; the summary of the old second comes out ahead of
  // it.
  Trace::event("peer_bomb", {{"x", -1}});
  // The sink holds a reference to the local `lines`, so it is removed before the test can return.
  Trace::setSink(nullptr);

  // The three extra lines are game_state, the summary and the last peer_bomb. With a limit of 100,
  // say, they would sit at indexes 100, 101 and 102, and the summary would count 19'900 dropped
  // events.
  ASSERT_EQ(lines.size(), Trace::kLinesPerKindPerSecond + 3);
  EXPECT_EQ(lines[Trace::kLinesPerKindPerSecond]["event"], "game_state");
  const auto& summary = lines[Trace::kLinesPerKindPerSecond + 1];
  EXPECT_EQ(summary["event"], "trace_summarised");
  EXPECT_EQ(summary["kind"], "peer_bomb");
  EXPECT_EQ(summary["second"], 0);
  EXPECT_EQ(summary["count"], 20'000 - Trace::kLinesPerKindPerSecond);
  EXPECT_EQ(lines.back()["x"], -1) << "the next second starts afresh";
  Time::reset();
}

}  // namespace
}  // namespace engine
