// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/PictureFile.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

// Writes an Image as PNG or binary PPM and reads PNG back. Writing turns the pixels into RGB rows,
// deflates them with zlib and wraps the result in chunks; reading walks the chunks, joins the
// compressed data, inflates it and undoes the row filters from the top row down. Failures come
// back as text, through the return value when writing and through the error argument when reading.
// Alpha is dropped on writing, so a picture written and read back is opaque.
constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Most significant byte first, as PNG wants on any machine: 258 goes out as 0, 0, 1, 2.
void putBigEndian(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<unsigned char>(v >> shift));
}

// Reads four bytes without a length to check against, so the caller must know they are there.
std::uint32_t bigEndian(const unsigned char* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

void putChunk(std::vector<unsigned char>& out, const char type[5], const std::vector<unsigned char>& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so its start is marked after the
  // length is out.
  const std::size_t start = out.size();
  // Four letters only: the string's closing zero is not part of a chunk.
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  putBigEndian(out, static_cast<std::uint32_t>(crc));
}

std::string writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file)
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a write that fails only then is seen by the test
  // below.
  if (file) file.close();
  if (!file) return "cannot write the picture " + path.string();
  return {};
}

std::vector<unsigned char> rgbRows(const Image& image, bool filterBytes) {
  std::vector<unsigned char> rows;
  rows.reserve(static_cast<std::size_t>(image.width) * image.height * 3 + image.height);
  for (int y = 0; y < image.height; ++y) {
    // Each PNG row starts with its filter: "Sub" (each byte less the one a pixel to its
    // left) packs flat pixel art far smaller than the bytes as they are.
    if (filterBytes) rows.push_back(1);
    // Each row starts afresh, because PNG takes the pixel before the first one as zero.
    std::uint32_t left = 0;
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.at(x, y);
      for (int shift : {24, 16, 8}) {
        const auto v = static_cast<unsigned char>(p >> shift);
        // The difference wraps at 256 and the reader's sum wraps back: 10 after 250 is stored as
        // 16, and 250 + 16 = 266 becomes 10 again.
        rows.push_back(filterBytes ? static_cast<unsigned char>(v - static_cast<unsigned char>(left >> shift))
                                   : v);
      }
      left = p;
    }
  }
  return rows;
}

// Picks the neighbour (left, above, upper left) nearest to a + b - c. Ties go to a, then b, an
// order the PNG format fixes. For a = 10, b = 20, c = 12 the estimate is 18, the distances are 8,
// 2 and 6, and b is taken.
int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

// Image::at() checks no bounds, so the pixel count must match the size before any row is built;
// this also turns away an image whose pixels a renderer has taken over.
std::string writePicture(const std::filesystem::path& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
    return "no picture to write to " + path.string();
  std::vector<unsigned char> out;
  if (path.extension() == ".ppm") {
    const std::string header =
        "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
    out.assign(header.begin(), header.end());
    const auto rows = rgbRows(image, false);
    out.insert(out.end(), rows.begin(), rows.end());
    return writeFile(path, out);
  }
  const auto rows = rgbRows(image, true);
  // Room for the worst case goes in; compress2 sets packedSize to the bytes it used, and the
  // resize below cuts off the rest.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 9) != Z_OK)
    return "cannot pack the picture for " + path.string();
  packed.resize(packedSize);
  out.assign(kSignature.begin(), kSignature.end());
  std::vector<unsigned char> header;
  putBigEndian(header, static_cast<std::uint32_t>(image.width));
  putBigEndian(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filtered rows, not interlaced
  putChunk(out, "IHDR", header);
  putChunk(out, "IDAT", packed);
  putChunk(out, "IEND", {});
  return writeFile(path, out);
}

std::optional<Image> readPng(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Image> {
    if (error) *error = path.string() + ": " + why;
    return std::nullopt;
  };
  std::ifstream file(path, std::ios::binary);
  if (!file) return fail("cannot be read");
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
  if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
    return fail("not a PNG file");
  int width = 0, height = 0, channels = 0;
  std::vector<unsigned char> packed;
  bool ended = false;
  for (std::size_t at = kSignature.size(); !ended;) {
    // A chunk takes 12 bytes besides its data: length, type and CRC, four each.
    if (at + 12 > bytes.size()) return fail("the file is cut short");
    const std::uint32_t length = bigEndian(&bytes[at]);
    // The test above showed that at + 12 fits, so this subtraction cannot wrap below zero.
    if (length > bytes.size() - at - 12) return fail("the file is cut short");
    const std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
    const unsigned char* data = &bytes[at + 8];
    if (type == "IHDR") {
      if (length < 13) return fail("a short header");
      width = static_cast<int>(bigEndian(data));
      height = static_cast<int>(bigEndian(data + 4));
      if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0)
        return fail("only 8-bit RGB or RGBA pictures without interlacing are read");
      channels = data[9] == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      // The compressed stream may be split over several IDAT chunks, so the pieces are joined
      // before inflating.
      packed.insert(packed.end(), data, data + length);
    } else if (type == "IEND") {
      ended = true;
    }
    // Chunks of other types are stepped over by their length.
    at += 12 + length;
  }
  // Width and height are still 0 when no IHDR came. The upper limit also bounds the row buffer
  // below to about 1 GiB.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return fail("no picture size");
  const std::size_t stride = static_cast<std::size_t>(width) * channels;
  // One extra byte per row holds its filter number.
  std::vector<unsigned char> rows((stride + 1) * height);
  // Goes in as the buffer's capacity and comes out as the bytes inflated, so data that ends early
  // is caught by the comparison.
  uLongf rowsSize = static_cast<uLongf>(rows.size());
  if (uncompress(rows.data(), &rowsSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rowsSize != rows.size())
    return fail("damaged picture data");
  Image image(width, height);
  // The row above the first one counts as zeros, which lets the filters run without a special case
  // for y = 0.
  std::vector<unsigned char> previous(stride, 0), current(stride);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = &rows[(stride + 1) * y];
    const unsigned char filter = row[0];
    for (std::size_t i = 0; i < stride; ++i) {
      // Filters look back one whole pixel, not one byte, and use bytes already restored: in RGB,
      // byte 5 is predicted from byte 2.
      const int a = i >= static_cast<std::size_t>(channels) ? current[i - channels] : 0;
      const int b = previous[i];
      const int c = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
      int predicted = 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          predicted = (a + b) / 2;
          break;
        case 4:
          predicted = paeth(a, b, c);
          break;
        default:
          return fail("an unknown row filter");
      }
      current[i] = static_cast<unsigned char>(row[1 + i] + predicted);
    }
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = &current[static_cast<std::size_t>(x) * channels];
      const std::uint32_t alpha = channels == 4 ? p[3] : 0xFFu;
      image.set(x, y,
                (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
                    (static_cast<std::uint32_t>(p[2]) << 8) | alpha);
    }
    // The restored row becomes the row above; the old one is overwritten byte by byte before it is
    // read as current.
    std::swap(previous, current);
  }
  return image;
}

}  // namespace engine
