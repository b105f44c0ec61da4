// SPDX-License-Identifier: GPL-3.0-or-later
// The line format input scripts and recordings share: numbered lines, the words on them
// and the file they come from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/ScriptLines.h"

namespace engine::app {
namespace {

// Checks the text helpers from the splitting of lines down to single words, then the reading of a
// whole file. Each test calls the helpers directly and compares exact results, error texts
// included. Only the last one touches the disk, in a folder of its own that it removes at the end.
TEST(ScriptLines, LinesAreNumberedFromOneAndLoseTheirBreaks) {
  ScriptLines lines("12 Space down\r\n\n#! begin\nlast",
                    "dir/\x1b"
                    "walk.txt");
  std::vector<std::string> seen;
  for (std::string line; lines.next(line);) seen.push_back(std::to_string(lines.number()) + "|" + line);
  EXPECT_EQ(seen, (std::vector<std::string>{"1|12 Space down", "2|", "3|#! begin", "4|last"}));
  EXPECT_EQ(lines.message("bad"), "dir/\\x1Bwalk.txt:4: bad") << "the name's control byte is escaped";
}

TEST(ScriptLines, WordsReadAsNumbersOnlyWhenTheWholeWordIsOne) {
  struct Case {
    const char* word;
    bool whole;
    bool finite;
  };
  // The twenty-digit word is too large for a 64-bit long, whose limit is about 9.2e18, but well
  // within a float's range, so only the whole-number reading refuses it.
  for (const Case& c : {Case{"12", true, true}, Case{"-3", true, true}, Case{"2.5", false, true},
                        Case{"12x", false, false}, Case{"", false, false}, Case{"nan", false, false},
                        Case{"inf", false, false}, Case{"99999999999999999999", false, true}}) {
    long whole = 0;
    float finite = 0.0f;
    EXPECT_EQ(toWholeNumber(c.word, whole), c.whole) << '"' << c.word << '"';
    EXPECT_EQ(toFiniteNumber(c.word, finite), c.finite) << '"' << c.word << '"';
  }
  bool down = false;
  EXPECT_TRUE(toUpDown("down", down));
  EXPECT_TRUE(down);
  EXPECT_TRUE(toUpDown("up", down));
  EXPECT_FALSE(down);
  EXPECT_FALSE(toUpDown("Down", down));
  EXPECT_EQ(splitWords("  7 \t pointer  1 2 "), (std::vector<std::string>{"7", "pointer", "1", "2"}));
}

TEST(ScriptLines, AFileIsReadByteForByteOrRefusedWithOneLine) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "script-lines-test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "in.txt").string();
  // The length is given because a plain C string would end at the zero byte: 12 characters, the
  // two break bytes, the zero and "tail" make 19.
  const std::string bytes("1 Space down\r\n\0tail", 19);
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // read below.
  std::ofstream(path, std::ios::binary) << bytes;

  std::string error;
  const auto text = readScriptFile(path, "input script", 1024, &error);
  ASSERT_TRUE(text) << error;
  EXPECT_EQ(*text, bytes);

  EXPECT_FALSE(readScriptFile(path, "recording", 4, &error));
  EXPECT_EQ(error, "cannot read recording " + path + " (it is larger than 4 bytes)");
  EXPECT_FALSE(readScriptFile((dir / "missing.txt").string(), "input script", 1024, &error));
  // Searching backwards from position 0 can only match at the start, so the wording after the path
  // is left open.
  EXPECT_EQ(error.rfind("cannot read input script " + (dir / "missing.txt").string(), 0), 0u) << error;
  EXPECT_FALSE(readScriptFile(dir.string(), "recording", 1024, &error));
  EXPECT_EQ(error, "cannot read recording " + dir.string() + " (it is a folder)");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::app
