// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures on disk: a PNG written is read back pixel for pixel, a PPM holds the plain
// bytes, and a file that cannot be written or read says so in one line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/PictureFile.h"
#include "support/TempDir.h"

namespace {
using engine::Image;

/// A picture with flat runs (as pixel art has) and every channel varying.
Image pattern(int w, int h) {
  // The packed colours follow from x and y alone, so a pixel that comes back in the wrong place
  // shows as a mismatch.
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Red changes every four columns: 0 for x 0 to 3, 37 for 4 to 7, and at x = 28 it wraps, 7 *
      // 37 = 259 becoming 3.
      const auto r = static_cast<std::uint32_t>((x / 4) * 37 % 256),
                 g = static_cast<std::uint32_t>(y * 11 % 256);
      const auto b = static_cast<std::uint32_t>((x * y + 7) % 256);
      // Red sits in the top byte and opacity in the lowest. Full opacity matters here: the writer
      // drops it, so any other value would not read back equal.
      image.set(x, y, (r << 24) | (g << 16) | (b << 8) | 0xFFu);
    }
  return image;
}

TEST(PictureFile, APngWrittenReadsBackTheSamePixels) {
  test_support::TempDir dir;
  // Each round writes over the same file, so a new picture also has to replace the one before it.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{97, 41}}) {
    const Image image = pattern(w, h);
    const auto path = dir / "frame.png";
    ASSERT_EQ(engine::writePicture(path, image), "");
    std::string error;
    const auto back = engine::readPng(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    EXPECT_TRUE(back->pixels == image.pixels) << w << "x" << h;
  }
  // Opacity is left out: a window's frame is opaque.
  Image seeThrough(2, 1, 0x11223300u);
  ASSERT_EQ(engine::writePicture(dir / "clear.png", seeThrough), "");
  EXPECT_EQ(engine::readPng(dir / "clear.png", nullptr)->at(1, 0), 0x112233FFu);
}

TEST(PictureFile, APpmNameGetsThePlainBytes) {
  test_support::TempDir dir;
  Image image(2, 1);
  image.set(0, 0, 0x0A0B0CFFu);
  image.set(1, 0, 0xFFFEFD80u);
  ASSERT_EQ(engine::writePicture(dir / "frame.ppm", image), "");
  std::ifstream in(dir / "frame.ppm", std::ios::binary);
  // The extra parentheses round the first argument keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The header takes 3 + 4 + 4 = 11 bytes and two pixels of three bytes make 17. The second
  // pixel's opacity, 0x80, appears nowhere.
  EXPECT_EQ(bytes, std::string("P6\n2 1\n255\n\x0A\x0B\x0C\xFF\xFE\xFD", 17));
}

TEST(PictureFile, WhatCannotBeWrittenOrReadSaysWhy) {
  test_support::TempDir dir;
  EXPECT_NE(engine::writePicture(dir / "no-such-folder" / "a.png", pattern(4, 4)).find("cannot write"),
            std::string::npos);
  EXPECT_NE(engine::writePicture(dir / "empty.png", Image{}).find("no picture"), std::string::npos);

  ASSERT_EQ(engine::writePicture(dir / "good.png", pattern(8, 8)), "");
  std::ifstream in(dir / "good.png", std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  std::string damaged = good;
  // XOR with a non-zero value changes the byte whatever it was, and the length stays the same, so
  // this case is damage and not a cut.
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5A);
  const Case cases[] = {
      {"a text file", "hello", "not a PNG"},
      {"cut short", good.substr(0, 40), "cut short"},
      {"cut in its data", good.substr(0, good.size() - 30), "cut short"},
      {"damaged data", damaged, "damaged"},
  };
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // readPng opens the file.
    std::ofstream(dir / "bad.png", std::ios::binary) << c.bytes;
    std::string error;
    EXPECT_FALSE(engine::readPng(dir / "bad.png", &error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(engine::readPng(dir / "missing.png", &error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
