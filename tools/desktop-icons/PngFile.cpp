// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop-icons/PngFile.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace desktop_icons {
namespace {

// Builds a whole PNG in memory and then writes it in one go. writePng lays the pixels out as rows,
// packs them with zlib and wraps header, pixels and end mark with putChunk, while putWord stores
// each number highest byte first, as PNG requires. The disk is touched last, so a refused picture
// or failed compression leaves an existing file as it was.
void putWord(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void putChunk(std::vector<unsigned char>& out, const char type[5], const std::vector<unsigned char>& data) {
  putWord(out, static_cast<std::uint32_t>(data.size()));
  // Marked after the length goes in, because the CRC must cover neither the length nor the earlier
  // chunks in out.
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  putWord(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool writePng(const engine::Image& image, const std::filesystem::path& path, std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error) *error = path.string() + ": " + why;
    return false;
  };
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != std::size_t(image.width) * image.height)
    return fail("no picture to write");
  // Every row starts with filter type 0 (none); pixels are 0xRRGGBBAA words.
  std::vector<unsigned char> raw;
  // One filter byte plus four bytes a pixel: a 16 by 16 picture takes 16 * 65 = 1040 bytes.
  raw.reserve(std::size_t(image.height) * (1 + 4 * std::size_t(image.width)));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.at(x, y);
      for (int shift = 24; shift >= 0; shift -= 8) raw.push_back(static_cast<unsigned char>(p >> shift));
    }
  }
  // Worst-case room. compress2 replaces packedSize with the length used, so packed is cut down to
  // it afterwards.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) !=
      Z_OK)
    return fail("cannot compress the pixels");
  packed.resize(packedSize);

  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  putWord(header, static_cast<std::uint32_t>(image.width));
  putWord(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
  putChunk(file, "IHDR", header);
  putChunk(file, "IDAT", packed);
  putChunk(file, "IEND", {});

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // Closing flushes the buffer, so the check below also catches a write that fails only now.
  out.close();
  if (!out) return fail("cannot be written");
  return true;
}

}  // namespace desktop_icons
