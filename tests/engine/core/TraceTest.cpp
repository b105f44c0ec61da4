// The trace file: every line is on disk at once, and a file that stops taking lines says
// so instead of leaving a run to pass for traced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Trace.h"

namespace engine {
namespace {

TEST(TraceTest, LinesReachTheFileAtOnceAndAFullDeviceIsReported) {
  const std::string path = ::testing::TempDir() + "/detonaut-trace-test.jsonl";
  ASSERT_TRUE(Trace::open(path));
  Trace::event("first", {{"n", 1}});
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\"event\":\"first\""), std::string::npos) << "flushed with the event";
  Trace::close();
  EXPECT_EQ(Trace::writeError(), "");
  std::filesystem::remove(path);

  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ASSERT_TRUE(Trace::open("/dev/full")) << "it opens like any file";
  EXPECT_EQ(Trace::writeError(), "");
  Trace::event("lost");
  EXPECT_NE(Trace::writeError().find("cannot write trace file /dev/full ("), std::string::npos)
      << Trace::writeError();
  EXPECT_FALSE(Trace::enabled()) << "writing stops at the first failure";
  Trace::close();
  ASSERT_TRUE(Trace::open(path));
  EXPECT_EQ(Trace::writeError(), "") << "a new file starts clean";
  Trace::close();
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
