// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/content/art/ArtParts.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/art/Colours.h"
#include "game/content/art/ImageOps.h"
#include "game/content/art/PixelGrid.h"

namespace game::content {
namespace {

using engine::Image;
namespace c = colours;

// Body at rest and squeezed (the fuse frames alternate them, so the bomb throbs).
constexpr const char* kBombBody = R"(
................ ................
................ ................
...........kk... ................
..........kNk... ................
.....KKKKkNk.... ...........kk...
.....KGGGgK..... ..........kNk...
....KKKKKKKK.... .....KKKKkNk....
...KBBBBBBBBK... .....KGGGgK.....
..KBHHBBBBBBbK.. ...KKKKKKKKKK...
.KBHHBBBBBBBBbK. ..KBHHBBBBBBbK..
.KBHBBBBBBBBBbK. KBBHHBBBBBBBBbbK
.KBBBBBBBBBBbbK. KBBHBBBBBBBBBbbK
.KBBBBBBBBBbbbK. KBBBBBBBBBBBbbbK
..KBBBBBBBbbbK.. .KBBBBBBBBBbbbK.
...KbbbbbbbbK... ..KbbbbbbbbbbK..
....KKKKKKKK.... ...KKKKKKKKKK...
)";

// Fuse sparks, 5x5, drawn at the fuse tip.
constexpr const char* kSparks = R"(
..... ..Y.. Y...Y
..Y.. .YWY. .YWY.
.YWY. YWWWY .WOW.
..Y.. .YWY. .YWY.
..... ..Y.. Y...Y
)";

// The remote bomb's aerial and blinking light, 5x5, on the cap.
constexpr const char* kRemoteTop = R"(
.KRK. .KWK.
KRRRK KWRWK
.KRK. .KWK.
..K.. ..K..
..K.. ..K..
)";

// Picks a layer by comparing d, the distance from the flame's centre line, with the thickness t.
// The limits rise from test to test, so their order matters. Zero means no flame, and callers skip
// that pixel.
std::uint32_t flameColour(float d, float t, int frame) {
  // Layers from the white-hot core outward; the last frames cool towards red.
  float cool = frame >= 3 ? 0.15f * (frame - 2) : 0.0f;
  // In frame 4 cool reaches 0.30, so this limit falls to zero and the white core is gone; with t
  // at 4.0 the cream layer then ends at 1.0 pixel instead of 2.2.
  if (d < t * (0.30f - cool)) return c::kWhite;
  if (d < t * (0.55f - cool)) return c::kCream;
  if (d < t * (0.75f - cool / 2)) return c::kYellow;
  if (d < t * 0.9f) return c::kOrange;
  if (d < t) return c::kLava;
  // A rim of fixed width outside t, so the drawn flame reaches t + 1 from its centre line.
  if (d < t + 1.0f) return c::kCrimson;
  return 0;
}

// Half-widths in pixels: the flame swells until frame 2, then shrinks. Both tables hold five
// entries, one for each frame drawBombs asks for.
const float kThickness[5] = {2.5f, 4.8f, 6.6f, 6.2f, 4.0f};
const float kOpacity[5] = {1.0f, 1.0f, 1.0f, 1.0f, 0.85f};

// Stays within 0.7 either way. The frame number only shifts the wave's phase, so the edge ripples
// the same way on every run.
float wobble(int along, int frame) { return 0.7f * std::sin(along * 1.7f + frame * 2.1f); }

// Horizontal arm across the whole cell.
Image arm(int frame) {
  Image img(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      float t = kThickness[frame] + wobble(x, frame) * (frame > 0 ? 1.0f : 0.3f);
      float d = std::abs(y + 0.5f - 8.0f);
      if (auto col = flameColour(d, t, frame)) img.set(x, y, col);
    }
  return faded(img, kOpacity[frame]);
}

// Arm ending towards the right in a rounded tip.
Image endRight(int frame) {
  Image img(16, 16);
  float t0 = kThickness[frame] * 0.9f;
  // Leaves room for the round tip and its rim: in frame 2, t0 is 5.94 and cx 8.06, so the rim ends
  // near 15, give or take the wobble.
  float cx = 15.0f - t0 - 1.0f;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      float t = t0 + wobble(x, frame) * (frame > 0 ? 0.8f : 0.3f);
      float dx = x + 0.5f - cx, dy = y + 0.5f - 8.0f;
      // Left of cx this measures like arm; right of it, the distance from a single point rounds
      // the end.
      float d = dx <= 0 ? std::abs(dy) : std::sqrt(dx * dx + dy * dy);
      if (auto col = flameColour(d, t, frame)) img.set(x, y, col);
    }
  return faded(img, kOpacity[frame]);
}

Image middle(int frame) {
  Image img(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      float t = kThickness[frame];
      float dh = std::abs(y + 0.5f - 8.0f) - wobble(x, frame) * 0.6f;
      float dv = std::abs(x + 0.5f - 8.0f) - wobble(y, frame + 1) * 0.6f;
      float dr = std::sqrt((x + 0.5f - 8) * (x + 0.5f - 8) + (y + 0.5f - 8) * (y + 0.5f - 8)) * 0.78f;
      // The smallest distance wins, which joins both arms and a disc; the 0.78 factor in dr widens
      // the disc to t / 0.78, filling the corners where the arms cross.
      float d = std::min({dh, dv, dr});
      if (auto col = flameColour(std::max(d, 0.0f), t, frame)) img.set(x, y, col);
    }
  return faded(img, kOpacity[frame]);
}

}  // namespace

void drawBombs(ArtBook& book) {
  const Palette p("Bomb", {{'K', c::kInk},
                           {'B', rgb(0x3c3c5e)},
                           {'b', rgb(0x26263e)},
                           {'H', rgb(0x8e8ebc)},
                           {'N', c::kTan},
                           {'k', c::kInk},
                           {'G', c::kGreyLight},
                           {'g', c::kGrey},
                           {'Y', c::kYellow},
                           {'W', c::kWhite},
                           {'O', c::kOrange},
                           {'R', c::kRed}});
  auto body = drawSheet("Bomb/Body", p, kBombBody, 16, 16);
  auto sparks = drawSheet("Bomb/Sparks", p, kSparks, 5, 5);
  auto fuse = [&](int b, int s) {
    Image img = body[static_cast<std::size_t>(b)];
    // The squeezed body's fuse is drawn two rows lower, so the spark drops by two to stay on its
    // tip.
    blit(img, sparks[static_cast<std::size_t>(s)], 10, b == 0 ? 0 : 2);
    return img;
  };
  book.addFrames("Sprites/Bomb/Fuse", {fuse(0, 0), fuse(0, 1), fuse(1, 2), fuse(0, 1)});

  // Remote bombs carry an aerial with a light instead of a burning fuse.
  const Palette noFuse = p.with("Bomb/Remote", {{'N', 0}, {'k', 0}});
  auto bare = drawSheet("Bomb/Remote/Body", noFuse, kBombBody, 16, 16);
  auto tops = drawSheet("Bomb/Remote/Aerial", p, kRemoteTop, 5, 5);
  auto remote = [&](int b, int t) {
    Image img = bare[static_cast<std::size_t>(b)];
    blit(img, tops[static_cast<std::size_t>(t)], 6, b == 0 ? 0 : 2);
    return img;
  };
  book.addFrames("Sprites/Bomb/Remote", {remote(0, 0), remote(0, 1), remote(1, 0), remote(0, 1)});

  std::vector<Image> mid, horizontal, vertical, ends[4];
  for (int f = 0; f < 5; ++f) {
    mid.push_back(middle(f));
    Image h = arm(f);
    horizontal.push_back(h);
    vertical.push_back(rotated(h, 1));
    Image er = endRight(f);
    // The index into ends is also used on kDirs in the naming loop below, so both must keep the
    // order Up, Right, Down, Left. rotated counts clockwise quarter turns: three of them point a
    // right-hand tip up.
    ends[0].push_back(rotated(er, 3));  // Up
    ends[1].push_back(er);              // Right
    ends[2].push_back(rotated(er, 1));  // Down
    ends[3].push_back(mirrored(er));    // Left
  }
  book.addFrames("Sprites/Blast/Middle", mid);
  book.addFrames("Sprites/Blast/Arm/Horizontal", horizontal);
  book.addFrames("Sprites/Blast/Arm/Vertical", vertical);
  for (int d = 0; d < 4; ++d)
    book.addFrames("Sprites/Blast/End/" + std::string(kDirs[static_cast<std::size_t>(d)]), ends[d]);
}

}  // namespace game::content
