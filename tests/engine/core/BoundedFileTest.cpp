// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a named file: only a regular file, and never more than the limit, whatever the
// name points at.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "engine/core/BoundedFile.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using test_support::TempDir;

// Puts ordinary files and things that only have a name into a temporary directory, then gives each
// path to readBoundedFile with a byte limit. A result holds either the text with an empty reason,
// or no text with a reason; a separate flag marks the refusal for size. The size wording is
// checked on its own as well, because that refusal quotes its limit in the same form.
TEST(BoundedFile, ARegularFileIsReadByteForByte) {
  TempDir dir;
  // The length is given because the data holds a zero byte: built from the literal alone, the
  // string would end after "level".
  const std::string bytes("level\0data\r\n", 12);
  std::ofstream(dir / "a.tmj", std::ios::binary) << bytes;
  // The limit is exactly the file's 12 bytes (5 + 1 + 4 + 2), so a file that just fits must be
  // accepted.
  const BoundedRead read = readBoundedFile((dir / "a.tmj").string(), 12);
  ASSERT_TRUE(read.text) << read.why;
  EXPECT_EQ(*read.text, bytes);
  EXPECT_TRUE(read.why.empty());
}

TEST(BoundedFile, WhatIsNoRegularFileOrTooLargeIsRefusedAtOnceWithItsReason) {
  TempDir dir;
  // One byte over the 4096 used below, the smallest size that must be refused.
  std::ofstream(dir / "big.txt") << std::string(4097, 'x');
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::filesystem::create_directories(dir / "folder");
  // Binding is what creates the socket's name in the directory, so the descriptor is bound but
  // never listens.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir / "sock").string();
  // The address starts zeroed and the last byte is never written, so the path stays terminated.
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  struct Case {
    std::string path;
    std::string why;
    bool tooLarge;
  };
  const std::vector<Case> cases = {
      // Endless: read whole, it exhausts memory.
      {"/dev/zero", "it is a device, not a file", false},
      // No writer: a plain open waits for ever.
      {(dir / "pipe").string(), "it is a pipe, not a file", false},
      {(dir / "folder").string(), "it is a folder", false},
      {socketPath, "No such device or address", false},
      {(dir / "missing").string(), "No such file or directory", false},
      {(dir / "big.txt").string(), "it is larger than 4 KiB", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const BoundedRead read = readBoundedFile(c.path, 4096);
    EXPECT_FALSE(read.text);
    EXPECT_EQ(read.why, c.why);
    EXPECT_EQ(read.tooLarge, c.tooLarge);
  }
  ::close(sock);
}

TEST(BoundedFile, SizesAreNamedInTheirLargestWholeUnit) {
  EXPECT_EQ(sizeText(16u * 1024u * 1024u), "16 MiB");
  EXPECT_EQ(sizeText(4096), "4 KiB");
  EXPECT_EQ(sizeText(4), "4 bytes");
  // 1500 is no whole multiple of 1024, so it stays in bytes and is not rounded to 1 KiB.
  EXPECT_EQ(sizeText(1500), "1500 bytes");
}

}  // namespace
}  // namespace engine
