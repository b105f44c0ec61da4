// SPDX-License-Identifier: GPL-3.0-or-later
// Starting another program: each argument reaches it as written, with no shell to read
// quotes, semicolons or $(...) in it, and a program that cannot start says why.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/app/ProcessSpawn.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using engine::app::ChildProcess;

bool waitsToEnd(ChildProcess& child) {
  for (int i = 0; i < 500; ++i) {
    if (child.finished()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(ProcessSpawnTest, TheProgramsOwnFileIsKnownAndStaysTheSame) {
  const fs::path& self = engine::app::ownProgramPath();
  ASSERT_FALSE(self.empty());
  EXPECT_TRUE(fs::is_regular_file(self)) << self;
  EXPECT_EQ(&engine::app::ownProgramPath(), &self);
}

TEST(ProcessSpawnTest, AnArgumentReachesTheChildExactlyAsWritten) {
  test_support::TempDir dir;
  // A shell would split this, run the substitution and stop at the semicolon.
  const fs::path odd = dir / "a b; touch $(echo gone) 'q\"";
  std::string error;
  auto child = ChildProcess::start("/usr/bin/touch", {"touch", odd.string()}, &error);
  ASSERT_TRUE(child) << error;
  ASSERT_TRUE(waitsToEnd(*child));
  EXPECT_TRUE(fs::exists(odd));
  EXPECT_FALSE(fs::exists(dir / "a"));
}

TEST(ProcessSpawnTest, AProgramThatIsNotThereNamesWhy) {
  test_support::TempDir dir;
  std::string error;
  auto child = ChildProcess::start(dir / "no-such-program", {"no-such-program"}, &error);
  EXPECT_FALSE(child);
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
