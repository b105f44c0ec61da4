// SPDX-License-Identifier: GPL-3.0-or-later
// The log's one line a message, "detonaut: <level>: <text>", and the level names it reads.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {
using engine::log::Level;

// Checks the path of a log message in three parts: a level and a text become one line, level names
// turn back into levels, and messages under the minimum never reach standard error.
TEST(Log, EveryMessageIsOneLineWithTheProgramAndTheLevel) {
  EXPECT_EQ(engine::log::formatLine(Level::Warning, "sound is off"), "detonaut: warning: sound is off");
  // Newline, escape and delete each become a visible \x and two hex digits, so a message cannot
  // break into two lines; quotes stay as they are.
  EXPECT_EQ(engine::log::formatLine(Level::Info, "peer said \"a\nb\x1b[2J\x7f\""),
            "detonaut: info: peer said \"a\\x0Ab\\x1B[2J\\x7F\"");
  EXPECT_EQ(engine::log::formatLine(Level::Error, "Gr\xc3\xbc\xc3\x9f"),
            "detonaut: error: Gr\xc3\xbc\xc3\x9f")
      << "text beyond ASCII is kept";
}

TEST(Log, LevelNamesReadBackAndNothingElseDoes) {
  for (Level level : {Level::Debug, Level::Info, Level::Warning, Level::Error})
    EXPECT_EQ(engine::log::parseLevel(engine::log::levelName(level)), level);
  // Names must match exactly: case, shortened forms and a trailing space all count.
  for (const char* other : {"", "Info", "warn", "error ", "0"})
    EXPECT_FALSE(engine::log::parseLevel(other)) << other;
}

TEST(Log, MessagesBelowTheLeastLevelAreDropped) {
  const Level before = engine::log::minimumLevel();
  engine::log::setMinimumLevel(Level::Warning);
  testing::internal::CaptureStderr();
  engine::log::info("not shown");
  engine::log::warning("shown");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "detonaut: warning: shown\n");
  // The minimum is shared by the whole process, so the value found at the start is put back for
  // later tests.
  engine::log::setMinimumLevel(before);
}

}  // namespace
