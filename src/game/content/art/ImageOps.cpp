// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/ImageOps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Rounding.h"

namespace game::content {

using engine::Image;

using engine::roundHalfAway;

// Clamps each channel before shifting, so callers may pass values that overshoot: 300 becomes 255
// and -5 becomes 0 instead of spilling into the neighbouring channel.
std::uint32_t pack(int r, int g, int b, int a) {
  auto c = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
  return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

// Alpha is blended like the colours, so callers that must keep a pixel's alpha put it back
// themselves, as tinted does. Going from 100 to 200 at t = 0.25 gives 125.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, float t) {
  auto l = [t](int x, int y) { return static_cast<int>(roundHalfAway(x + (y - x) * t)); };
  return pack(l(red(a), red(b)), l(green(a), green(b)), l(blue(a), blue(b)), l(alpha(a), alpha(b)));
}

std::uint32_t shade(std::uint32_t colour, float factor) {
  auto s = [factor](int v) { return static_cast<int>(roundHalfAway(v * factor)); };
  return pack(s(red(colour)), s(green(colour)), s(blue(colour)), alpha(colour));
}

// Hashes the inputs in unsigned arithmetic, where overflow wraps by definition and negative
// coordinates convert predictably.
float grain(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // A float holds 24-bit integers exactly, so the largest result is 16777215 / 16777216, still
  // below 1.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

Image mirrored(const Image& img) {
  Image out(img.width, img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) out.set(img.width - 1 - x, y, img.at(x, y));
  return out;
}

Image flippedVertically(const Image& img) {
  Image out(img.width, img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) out.set(x, img.height - 1 - y, img.at(x, y));
  return out;
}

Image rotated(const Image& img, int quarterTurns) {
  // In C++ the remainder of a negative number is negative; adding 4 turns -1 into 3, so one turn
  // anticlockwise becomes three clockwise.
  quarterTurns = ((quarterTurns % 4) + 4) % 4;
  Image cur = img;
  for (int t = 0; t < quarterTurns; ++t) {
    // Each turn swaps width and height, and the top-left pixel lands in the top-right corner.
    Image out(cur.height, cur.width);
    for (int y = 0; y < cur.height; ++y)
      for (int x = 0; x < cur.width; ++x) out.set(cur.height - 1 - y, x, cur.at(x, y));
    cur = std::move(out);
  }
  return cur;
}

Image shifted(const Image& img, int dx, int dy) {
  Image out(img.width, img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      int nx = x + dx, ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx < img.width && ny < img.height) out.set(nx, ny, img.at(x, y));
    }
  return out;
}

// The alphas are multiplied: an opaque pixel under a colour of alpha 128 ends at 128. The
// picture's own alpha survives unchanged when the colour is opaque.
Image silhouette(const Image& img, std::uint32_t colour) {
  Image out = img;
  for (auto& p : out.pixels)
    if (alpha(p) > 0) p = (colour & 0xffffff00u) | ((alpha(p) * alpha(colour) / 255u) & 0xffu);
  return out;
}

Image faded(const Image& img, float factor) {
  Image out = img;
  for (auto& p : out.pixels)
    p = (p & 0xffffff00u) |
        static_cast<std::uint32_t>(std::clamp(roundHalfAway(alpha(p) * factor), 0L, 255L));
  return out;
}

Image tinted(const Image& img, std::uint32_t colour, float amount) {
  Image out = img;
  for (auto& p : out.pixels)
    if (alpha(p) > 0) p = (mix(p, colour, amount) & 0xffffff00u) | alpha(p);
  return out;
}

Image recoloured(const Image& img, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& map) {
  Image out = img;
  for (auto& p : out.pixels)
    for (auto [from, to] : map)
      if (p == from) {
        p = to;
        // Stopping at the first match keeps a new colour from being replaced again, so one map can
        // swap two colours.
        break;
      }
  return out;
}

// Reads `img` but writes `out`, so fresh outline pixels don't count as neighbours and the line
// stays one pixel thick. Diagonal neighbours don't count either, and a neighbour needs alpha above
// 128 to raise a line.
Image outlined(const Image& img, std::uint32_t colour) {
  Image out = img;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      if (alpha(img.at(x, y)) > 0) continue;
      bool edge = false;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < img.width && ny < img.height && alpha(img.at(nx, ny)) > 128)
          edge = true;
      }
      if (edge) out.set(x, y, colour);
    }
  return out;
}

Image scaledInPlace(const Image& img, float sx, float sy) {
  Image out(img.width, img.height);
  if (sx <= 0.0f || sy <= 0.0f) return out;
  float cx = img.width / 2.0f, cy = img.height / 2.0f;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Maps each target pixel's centre back to its source. At width 16 and sx 0.5, column 4 reads
      // column 1, while column 3 maps to -1 and stays blank. floor matters here: a plain cast
      // would round -0.5 up to 0 and smear the border.
      int srcX = static_cast<int>(std::floor((x + 0.5f - cx) / sx + cx));
      int srcY = static_cast<int>(std::floor((y + 0.5f - cy) / sy + cy));
      if (srcX >= 0 && srcY >= 0 && srcX < img.width && srcY < img.height) out.set(x, y, img.at(srcX, srcY));
    }
  return out;
}

Image enlarged(const Image& img, int factor) {
  Image out(img.width * factor, img.height * factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.set(x, y, img.at(x / factor, y / factor));
  return out;
}

// For one seed, a larger amount removes the same pixels and more, so rising amounts eat a picture
// away steadily.
Image dissolved(const Image& img, float amount, int seed) {
  Image out = img;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (grain(x, y, seed) < amount) out.set(x, y, 0);
  return out;
}

void plot(Image& img, int x, int y, std::uint32_t colour) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
  std::uint32_t a = alpha(colour);
  if (a == 255) {
    img.set(x, y, colour);
    return;
  }
  // Leaving here also keeps `oa` above zero for the division below.
  if (a == 0) return;
  std::uint32_t d = img.at(x, y);
  float sa = a / 255.0f, da = alpha(d) / 255.0f;
  // Alpha is not premultiplied, so the colours are weighted by coverage and divided by the
  // combined alpha; over an empty pixel the source colour comes out unchanged.
  float oa = sa + da * (1.0f - sa);
  auto ch = [&](int s, int dd) {
    return static_cast<int>(roundHalfAway((s * sa + dd * da * (1.0f - sa)) / oa));
  };
  img.set(x, y,
          pack(ch(red(colour), red(d)), ch(green(colour), green(d)), ch(blue(colour), blue(d)),
               static_cast<int>(roundHalfAway(oa * 255.0f))));
}

void blit(Image& dst, const Image& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy)
    for (int sx = 0; sx < src.width; ++sx) plot(dst, x + sx, y + sy, src.at(sx, sy));
}

void fillRect(Image& img, int x, int y, int w, int h, std::uint32_t colour) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) plot(img, xx, yy, colour);
}

void fillDisc(Image& img, float cx, float cy, float r, std::uint32_t colour) {
  for (int y = static_cast<int>(std::floor(cy - r)); y <= static_cast<int>(std::ceil(cy + r)); ++y)
    for (int x = static_cast<int>(std::floor(cx - r)); x <= static_cast<int>(std::ceil(cx + r)); ++x) {
      // Measures from the pixel's centre, so a disc centred on a whole number is symmetrical.
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r) plot(img, x, y, colour);
    }
}

// Bresenham's algorithm: `err` tracks the distance from the ideal line in whole numbers.
void line(Image& img, int x0, int y0, int x1, int y1, std::uint32_t colour) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    plot(img, x0, y0, colour);
    // Tested after plotting, so both ends are drawn and a line of no length gives one pixel.
    if (x0 == x1 && y0 == y1) break;
    // Taken once before both tests, so a diagonal step moves x and y from the same error.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

int opaqueCount(const Image& img) {
  return static_cast<int>(
      std::count_if(img.pixels.begin(), img.pixels.end(), [](auto p) { return alpha(p) > 0; }));
}

}  // namespace game::content
