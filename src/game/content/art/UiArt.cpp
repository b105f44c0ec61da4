// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/UiArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/content/art/ArtParts.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/art/BlockArt.h"
#include "game/content/art/Colours.h"
#include "game/content/art/DetonautArt.h"
#include "game/content/art/ImageOps.h"
#include "game/content/art/ItemArt.h"
#include "game/content/art/PixelGrid.h"

namespace game::content {
namespace {

using engine::Image;
namespace c = colours;

// Icons, 16x16: heart, clock, star, check, lock, pause, close, wheel pointer.
constexpr const char* kIcons = R"(
................ ......KKKK...... ................ ................
................ ....KKYYYYKK.... .......KK....... ................
...KKK....KKK... ...KYYWWWWYyK... ......KYYK...... ............KK..
..KPPPK..KRRRK.. ..KYWWWKWWWWyK.. ......KYYK...... ...........KGGK.
.KPWPPRKKRRRRrK. ..KYWWWKWWWWyK.. .....KYWYyK..... ..........KGGgK.
.KPPRRRRRRRRRrK. .KYWWWWKWWWWWyK. KKKKKKYYYyKKKKKK .........KGGgK..
.KPRRRRRRRRRRrK. .KYWWWWKWWWWWyK. KYYYYYYYYYYYyyyK ..KK....KGGgK...
.KRRRRRRRRRRrrK. .KYKWWWKKKKWKyK. .KYYYYYYYYYyyyK. .KGGK..KGGgK....
..KRRRRRRRRRrK.. .KYWWWWWWWWWWyK. ..KYYYYYYYyyyK.. .KgGGKKGGgK.....
...KRRRRRRRrK... .KYWWWWWWWWWWyK. ...KYYYYYYyyK... ..KgGGGGgK......
....KRRRRRrK.... ..KYWWWWWWWWyK.. ...KYYYYyyyyK... ...KgGGgK.......
.....KRRRrK..... ..KYWWWWKWWWyK.. ..KYYYYKKyyyyK.. ....KggK........
......KRrK...... ...KyYWWWWyyK... ..KYYKK..KKyyK.. .....KK.........
.......KK....... ....KKyyyyKK.... .KYKK......KKyK. ................
................ ......KKKK...... .KK..........KK. ................
................ ................ ................ ................

................ ................ ................ ................
.....KKKKKK..... ................ ................ .KKKKKKKKKKKKKK.
....KSSSSSSK.... ...KKKK..KKKK... ..KK........KK.. .KRRRRRRRRRRRrK.
...KSKKKKKKSK... ...KWWK..KWWK... .KRRK......KRRK. ..KRWRRRRRRRrK..
...KSK....KSK... ...KWWK..KWWK... .KRRRK....KRRrK. ..KRRRRRRRRRrK..
...KSK....KSK... ...KWWK..KWWK... ..KRRRK..KRRrK.. ...KRRRRRRRrK...
..KKKKKKKKKKKK.. ...KWWK..KWWK... ...KRRRKKRRrK... ...KRRRRRRRrK...
..KYYYYYYYYYyK.. ...KWWK..KWWK... ....KRRRRRrK.... ....KRRRRRrK....
..KYWYYYYYYYyK.. ...KWWK..KWWK... ....KRRRRrrK.... ....KRRRRRrK....
..KYYYYKKYYYyK.. ...KWWK..KWWK... ...KRRrKKRrrK... .....KRRRrK.....
..KYYYYKKYYYyK.. ...KWWK..KWWK... ..KRRrK..KRrrK.. .....KRRRrK.....
..KYYYYYKYYYyK.. ...KWwK..KWwK... .KRRrK....KRrrK. ......KRrK......
..KYYYYYYYYYyK.. ...KKKK..KKKK... .KRrK......KrrK. ......KRrK......
..KyyyyyyyyyyK.. ................ ..KK........KK.. .......KK.......
..KKKKKKKKKKKK.. ................ ................ ................
................ ................ ................ ................
)";

// Letters of the title, seven rows high, drawn three times larger.
struct Glyph {
  // Compared with each character of the word by titleLogo(); a character without an entry here,
  // the 'O' of "DETONAUT", gets the bomb instead.
  char c;
  std::string_view rows[7];
};
// A '1' becomes one filled 3x3 block and a '0' stays empty. Keep the rows of a letter equally
// long: its width is taken from the first row, while drawing follows the length of the row at
// hand.
const Glyph kTitleFont[] = {
    {'D', {"11110", "11011", "11011", "11011", "11011", "11011", "11110"}},
    {'E', {"11111", "11000", "11000", "11110", "11000", "11000", "11111"}},
    {'T', {"11111", "01110", "01110", "01110", "01110", "01110", "01110"}},
    {'N', {"110011", "111011", "111011", "111111", "110111", "110111", "110011"}},
    {'A', {"01110", "11011", "11011", "11111", "11011", "11011", "11011"}},
    {'U', {"11011", "11011", "11011", "11011", "11011", "11011", "01110"}},
};

// The letters first go in white into a mask, which then serves as a stencil for both the shadow
// and the gradient. The bomb is painted afterwards in the gap left by the 'O', and the outline
// comes last.
Image titleLogo() {
  constexpr int kScale = 3, kGap = 3, kLetterH = 7 * kScale, kBombW = 6 * kScale;
  const std::string word = "DETONAUT";
  auto glyph = [](char ch) -> const Glyph* {
    for (const auto& g : kTitleFont)
      if (g.c == ch) return &g;
    return nullptr;
  };
  // Serves both the total and the step to the next letter, so centring and drawing agree. A 'D'
  // has 5 columns and takes 15 pixels; the bomb takes 18.
  auto widthOf = [&](char ch) {
    const Glyph* g = glyph(ch);
    return g ? static_cast<int>(g->rows[0].size()) * kScale : kBombW;
  };
  // The loop adds a gap after each letter and the last one is taken off again: six letters of 15,
  // the 'N' and the bomb with 18 each and seven gaps of 3 make 147.
  int total = 0;
  for (char ch : word) total += widthOf(ch) + kGap;
  total -= kGap;
  Image mask(kLogoW, kLogoH);
  // The letters fill rows 13 to 33. The rows above are needed by the bomb, whose cap starts at row
  // 11, whose fuse climbs to row 6 and whose spark reaches row 1.
  const int y0 = 13;
  int lx = (kLogoW - total) / 2 - 1, bombX = 0;
  for (char ch : word) {
    if (const Glyph* g = glyph(ch)) {
      for (int r = 0; r < 7; ++r)
        for (int col = 0; col < static_cast<int>(g->rows[r].size()); ++col)
          if (g->rows[r][static_cast<std::size_t>(col)] == '1')
            fillRect(mask, lx + col * kScale, y0 + r * kScale, kScale, kScale, c::kWhite);
    } else {
      bombX = lx;
    }
    lx += widthOf(ch) + kGap;
  }
  // The shadow is painted from the farthest copy (3 pixels) to the nearest, so the crimson copy at
  // distance 1 lies over the maroon ones and the letters then cover both.
  Image logo(kLogoW, kLogoH);
  // Extruded shadow, then the letters with a sunset gradient and a lit top edge.
  for (int d = 3; d >= 1; --d)
    for (int y = 0; y < kLogoH; ++y)
      for (int x = 0; x < kLogoW; ++x)
        if (alpha(mask.at(x, y)) && x + d < kLogoW && y + d < kLogoH)
          logo.set(x + d, y + d, d == 1 ? c::kCrimson : c::kMaroon);
  for (int y = 0; y < kLogoH; ++y)
    for (int x = 0; x < kLogoW; ++x)
      if (alpha(mask.at(x, y))) {
        // Runs from 0 at the top row to 20/21 at the bottom. Both branches meet in yellow at 0.35:
        // row 20 gives 0.33 and is still nearly yellow from the cream side, row 21 gives 0.38 and
        // has just begun to turn orange.
        float t = static_cast<float>(y - y0) / kLetterH;
        std::uint32_t col = t < 0.35f ? mix(c::kCream, c::kYellow, t / 0.35f)
                                      : mix(c::kYellow, c::kOrange, (t - 0.35f) / 0.65f);
        // Asks the mask and not the logo, because the logo already holds shadow pixels that would
        // hide some top edges.
        bool topEdge = y > 0 && !alpha(mask.at(x, y - 1));
        logo.set(x, y, topEdge ? c::kWhite : col);
      }
  // The O is a bomb with its fuse alight.
  float cx = bombX + kBombW / 2.0f, cy = y0 + kLetterH / 2.0f + 1.0f;
  // Painted from back to front: the shadow two pixels down and right, the dark body, a lighter
  // inner disc, then two highlights towards the upper left.
  fillDisc(logo, cx + 2, cy + 2, 10.0f, c::kMaroon);
  fillDisc(logo, cx, cy, 10.0f, rgb(0x26263e));
  fillDisc(logo, cx - 0.5f, cy - 0.5f, 8.5f, rgb(0x3c3c5e));
  fillDisc(logo, cx - 4, cy - 4, 3.0f, rgb(0x8e8ebc));
  fillDisc(logo, cx - 5, cy - 5, 1.2f, c::kWhite);
  fillRect(logo, static_cast<int>(cx) - 3, static_cast<int>(cy) - 13, 6, 3, c::kGreyLight);
  line(logo, static_cast<int>(cx), static_cast<int>(cy) - 14, static_cast<int>(cx) + 4,
       static_cast<int>(cy) - 18, c::kTan);
  line(logo, static_cast<int>(cx) + 1, static_cast<int>(cy) - 14, static_cast<int>(cx) + 5,
       static_cast<int>(cy) - 18, c::kTan);
  int sx = static_cast<int>(cx) + 6, sy = static_cast<int>(cy) - 20;
  // A cross with arms of 3 pixels, white up to distance 1 and yellow at 2 and 3; the four orange
  // dots after it fill the diagonals.
  for (int i = -3; i <= 3; ++i) {
    plot(logo, sx + i, sy, std::abs(i) < 2 ? c::kWhite : c::kYellow);
    plot(logo, sx, sy + i, std::abs(i) < 2 ? c::kWhite : c::kYellow);
  }
  plot(logo, sx - 2, sy - 2, c::kOrange);
  plot(logo, sx + 2, sy + 2, c::kOrange);
  plot(logo, sx + 2, sy - 2, c::kOrange);
  plot(logo, sx - 2, sy + 2, c::kOrange);
  // Outlining waits until everything is painted, so the letters, shadow, bomb and spark are
  // treated as one shape.
  return outlined(logo, c::kInk);
}

// The prize wheel: eight sectors clockwise from the top, in the prizes' colours,
// each with a picture of its prize, a gold rim with studs and a hub.
Image prizeWheel() {
  // The index is the sector number, so this order must match the pictures placed by the at() calls
  // below; changing a prize means changing both.
  const std::uint32_t sectors[8] = {
      rgb(0x3d7bf2),  // BLUE: bomb control
      rgb(0x9a5ae6),  // PURPLE: 100 coins
      rgb(0xff8c2e),  // ORANGE: block pass
      rgb(0xeef2fa),  // WHITE: 1000 coins
      rgb(0x3ab05a),  // GREEN: bomb pass
      rgb(0xe8464a),  // RED: 1 coin
      rgb(0xffb23a),  // ORANGE_2: a life
      rgb(0x8ad05a),  // GREEN_2: 50 coins
  };
  Image img(kWheel, kWheel);
  const float cx = kWheel / 2.0f, cy = kWheel / 2.0f, outer = kWheel / 2.0f - 1.0f;
  for (int y = 0; y < kWheel; ++y)
    for (int x = 0; x < kWheel; ++x) {
      // Distances are taken from the pixel's centre, hence the half, which keeps the disc
      // symmetrical.
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      float r = std::sqrt(dx * dx + dy * dy);
      if (r > outer) continue;
      // Clockwise angle from the top, degrees.
      float a = std::atan2(dx, -dy) * 57.29578f;
      // atan2 with x first and y negated gives 0 at the top and grows clockwise, but the left half
      // comes out negative: a point straight left gives -90 and becomes 270.
      if (a < 0) a += 360.0f;
      // 100 degrees falls in sector 2. The remainder catches a tiny negative angle that rounds to
      // exactly 360 after the addition and would otherwise index sector 8.
      int sector = static_cast<int>(a / 45.0f) % 8;
      // Degrees past the sector's first spoke. The spoke test below allows 45 / (r + 1) degrees on
      // either side, 1.5 at r = 29, so the line keeps nearly the same width in pixels instead of
      // widening outwards. The + 1 also avoids a division by zero at the centre.
      float within = std::fmod(a, 45.0f);
      std::uint32_t col;
      // The bands are tested from the outside in, so a branch needs just its inner limit;
      // reordering them would let a wider band swallow a narrower one.
      if (r > outer - 1.2f)
        col = c::kInk;
      else if (r > outer - 5.0f)
        col = (r > outer - 2.5f) ? c::kGold : c::kYellow;
      else if (r > outer - 6.2f)
        col = c::kInk;
      else if (within < 45.0f * 0.5f / (r + 1.0f) * 2.0f || within > 45.0f - 45.0f * 0.5f / (r + 1.0f) * 2.0f)
        col = c::kInk;  // a thin spoke between sectors
      else {
        // dx + dy runs from about -1.41 r at the upper left to 1.41 r at the lower right, so the
        // two limits brighten one side and darken the other at the same angles for any radius.
        col = sectors[sector];
        // Lit from the upper left.
        if (dx + dy < -r * 0.6f)
          col = mix(col, c::kWhite, 0.18f);
        else if (dx + dy > r * 0.8f)
          col = shade(col, 0.85f);
      }
      img.set(x, y, col);
    }
  // Studs on the rim at every spoke.
  for (int i = 0; i < 8; ++i) {
    // 0.785398 is 45 degrees in radians. A stud of radius 1.6 at 3.2 inside the edge covers depths
    // 1.6 to 4.8 and so stays within the gold and yellow band, which spans 1.2 to 5.0.
    float a = i * 0.785398f;
    float sx = cx + std::sin(a) * (outer - 3.2f), sy = cy - std::cos(a) * (outer - 3.2f);
    fillDisc(img, sx, sy, 1.6f, c::kWhite);
  }
  // Prize pictures in the middle of each sector.
  auto coin = coinFace();
  Image smallCoin = scaledInPlace(coin, 0.75f, 0.75f);
  // Centres a picture 30 pixels from the hub, halfway between two spokes: sector 2 lies at 112.5
  // degrees, about 28 pixels right of the centre and 11 below it. Sine for x and negated cosine
  // for y match the clockwise angle used above.
  auto at = [&](int sector, const Image& pic) {
    float a = (sector * 45.0f + 22.5f) * 0.0174533f;
    int px = static_cast<int>(cx + std::sin(a) * 30.0f - pic.width / 2.0f);
    int py = static_cast<int>(cy - std::cos(a) * 30.0f - pic.height / 2.0f);
    blit(img, pic, px, py);
  };
  // Coins alternate between two columns and climb 2 pixels each, later ones on top: four land at
  // (-1,3), (2,1), (-1,-1) and (2,-3). A single coin is shifted to (0,2) instead.
  auto coins = [&](int n) {
    Image pile(16, 16);
    for (int i = 0; i < n; ++i)
      blit(pile, smallCoin, (i % 2) * 3 - 1 + (n == 1 ? 1 : 0), 2 - i * 2 + (n == 1 ? 0 : 1));
    return pile;
  };
  at(0, powerUpIcon("BombControl"));
  // The pile shows the rank of a prize and not its amount: 1, 50, 100 and 1000 coins are drawn as
  // 1, 2, 3 and 4 coins.
  at(1, coins(3));
  at(2, powerUpIcon("BlockPass"));
  at(3, coins(4));
  at(4, powerUpIcon("BombPass"));
  at(5, coins(1));
  at(6, powerUpIcon("Life"));
  at(7, coins(2));
  // Hub.
  fillDisc(img, cx, cy, 7.0f, c::kInk);
  fillDisc(img, cx, cy, 6.0f, c::kGold);
  fillDisc(img, cx - 0.5f, cy - 0.5f, 4.5f, c::kYellow);
  fillDisc(img, cx - 2, cy - 2, 1.5f, c::kCream);
  return img;
}

// Round on-screen buttons and the joystick.
Image roundButton(int size, std::uint32_t base, const Image& icon, bool pressed) {
  // A pressed button is darker, sits one pixel lower together with its icon and loses the dark lip
  // along its lower half, which makes it look pushed in.
  Image img(size, size);
  float c0 = size / 2.0f, r = size / 2.0f - 1.0f;
  std::uint32_t fill = pressed ? shade(base, 0.75f) : base;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The radius is one pixel short of half the size, so the pressed disc can move down by one
      // without being cut off at the bottom.
      float dx = x + 0.5f - c0, dy = y + 0.5f - c0 - (pressed ? 1.0f : 0.0f);
      float d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      std::uint32_t col = fill;
      if (d > r - 1.2f)
        col = c::kInk;
      else if (!pressed && dy > 0 && d > r - 3.5f)
        col = shade(base, 0.6f);
      else if (dx + dy < -r * 0.9f)
        col = mix(fill, c::kWhite, 0.45f);
      // The lowest byte is the alpha; it is replaced by 0xe6, 230 of 255, so the disc is slightly
      // see-through whatever colour was chosen. The icon is added afterwards and does not pass
      // through this step.
      img.set(x, y, (col & 0xffffff00u) | 0xe6u);
    }
  blit(img, icon, (size - icon.width) / 2, (size - icon.height) / 2 + (pressed ? 1 : 0));
  return img;
}

// `dir` turns the arrow here and also picks the name from kDirs in drawUi(), so both must count
// the directions in the same order.
Image arrowButton(int dir, bool pressed) {
  Image img(kArrowButton, kArrowButton);
  const std::uint32_t fill = pressed ? rgba(0x8fd3ff, 200) : rgba(0x2e3350, 170);
  for (int y = 0; y < kArrowButton; ++y)
    for (int x = 0; x < kArrowButton; ++x) {
      // Leaves out a 2x2 block in each corner, which rounds the button.
      bool corner = (x < 2 || x > kArrowButton - 3) && (y < 2 || y > kArrowButton - 3);
      if (corner) continue;
      bool edge = x == 0 || y == 0 || x == kArrowButton - 1 || y == kArrowButton - 1;
      bool rim = x == 1 || y == 1 || x == kArrowButton - 2 || y == kArrowButton - 2;
      img.set(x, y, edge ? rgba(0x1c1426, 220) : rim ? rgba(0xeef2fa, 200) : fill);
    }
  // An arrow pointing up, turned to its direction.
  Image arrow(kArrowButton, kArrowButton);
  // The head widens by one pixel on either side per row, from 2 pixels at row 6 to 14 at row 12,
  // and the shaft fills rows 13 to 17. Head and shaft are centred on 12 in both axes; a different
  // button size needs new numbers here, or the turned arrows go off centre.
  for (int row = 0; row < 7; ++row) fillRect(arrow, 12 - row - 1, 6 + row, 2 * row + 2, 1, c::kWhite);
  fillRect(arrow, 9, 13, 6, 5, c::kWhite);
  // The arrow has its own layer so that the outline follows the arrow alone and the turn leaves
  // the button's frame as it is.
  arrow = outlined(arrow, c::kInk);
  blit(img, rotated(arrow, dir), 0, pressed ? 1 : 0);
  return img;
}

Image joystickBase() {
  Image img(kJoystickBase, kJoystickBase);
  float c0 = kJoystickBase / 2.0f;
  for (int y = 0; y < kJoystickBase; ++y)
    for (int x = 0; x < kJoystickBase; ++x) {
      float dx = x + 0.5f - c0, dy = y + 0.5f - c0;
      float d = std::sqrt(dx * dx + dy * dy);
      // The tests below go inwards from the rim, and the alpha falls with them from 200 to 110, so
      // the middle hides the least of what lies behind.
      if (d > c0 - 0.5f) continue;
      if (d > c0 - 1.8f)
        img.set(x, y, rgba(0x1c1426, 200));
      else if (d > c0 - 4.0f)
        img.set(x, y, rgba(0xeef2fa, 150));
      else if (d > c0 - 5.0f)
        img.set(x, y, rgba(0x1c1426, 140));
      else
        img.set(x, y, rgba(0x2e3350, 110));
    }
  // Notches towards the four headings.
  for (int dir = 0; dir < 4; ++dir) {
    // A fresh layer for each heading: a small triangle is drawn at the top and the whole layer is
    // turned, which carries it to the matching side. Its columns are centred on 24, so they depend
    // on the size of the base.
    Image notch(kJoystickBase, kJoystickBase);
    for (int row = 0; row < 3; ++row)
      fillRect(notch, 24 - row - 1, 7 + row, 2 * row + 2, 1, rgba(0xffffff, 200));
    blit(img, rotated(notch, dir), 0, 0);
  }
  return img;
}

Image joystickKnob() {
  Image img(kJoystickKnob, kJoystickKnob);
  float c0 = kJoystickKnob / 2.0f;
  // Each smaller disc leaves a ring of the one before it visible, and the last three shift to the
  // upper left to suggest a lit ball.
  fillDisc(img, c0, c0, c0 - 0.5f, c::kInk);
  fillDisc(img, c0, c0, c0 - 1.5f, c::kSteel);
  fillDisc(img, c0 - 0.8f, c0 - 0.8f, c0 - 3.0f, c::kCloud);
  fillDisc(img, c0 - 3.5f, c0 - 3.5f, 3.0f, c::kSnow);
  fillDisc(img, c0 - 4.5f, c0 - 4.5f, 1.2f, c::kWhite);
  return img;
}

// Shop preview: the skin twice as large in a soft spotlight.
Image skinPreview(const std::string& folder) {
  Image img(kSkinPreviewW, kSkinPreviewH);
  for (int y = 0; y < kSkinPreviewH; ++y)
    for (int x = 0; x < kSkinPreviewW; ++x) {
      // Dividing by the half axes turns the circle test into an ellipse centred on (16,40), 32
      // pixels wide and 14 high.
      float dx = (x + 0.5f - 16) / 16.0f, dy = (y + 0.5f - 40) / 7.0f;
      if (dx * dx + dy * dy <= 1.0f) img.set(x, y, rgba(0xfff1a8, 90));
    }
  // Blitted after the light, so the figure stands in front of it.
  blit(img, enlarged(detonautFront(heroLook(folder)), 2), 0, 0);
  return img;
}

struct PanelStyle {
  // A rivet of 0 means no rivets; panelImage() then skips them.
  std::uint32_t light, mid, dark, fill, rivet;
};

PanelStyle panelStyle(std::string_view style) {
  if (style == "Stone")
    return {rgb(0xd8c4a8), rgb(0xa8907a), rgb(0x6e5a4e), rgba(0x2a2236, 235), c::kGreyLight};
  if (style == "Wood") return {rgb(0xe8b878), rgb(0xb07848), rgb(0x7a4e30), rgba(0x3a2418, 235), c::kYellow};
  if (style == "Dark") return {rgb(0x8a93b4), rgb(0x555c7e), rgb(0x2e3350), rgba(0x141020, 215), 0};
  throw ArtError("no panel style named '" + std::string(style) + "'");
}

// Colours of a block look, darkest to lightest, from its picture.
std::vector<std::uint32_t> lookColours(const Image& idle) {
  std::vector<std::uint32_t> cols;
  // Transparent and ink pixels are left out, so the result can be empty; menuButtonImage() then
  // falls back on the main colour.
  for (auto p : idle.pixels)
    if (alpha(p) && p != c::kInk && std::find(cols.begin(), cols.end(), p) == cols.end()) cols.push_back(p);
  // Green weighs most and blue least, roughly as the eye sees brightness: full green scores 1530,
  // full red 765. The sum is not divided by 10 because it is used just for ordering.
  auto lum = [](std::uint32_t p) { return red(p) * 3 + green(p) * 6 + blue(p); };
  std::sort(cols.begin(), cols.end(), [&](auto a, auto b) { return lum(a) < lum(b); });
  return cols;
}

// The main colour of a look: the most common colour of its picture.
std::uint32_t dominant(const Image& idle) {
  // Stays 0 when the picture has nothing but ink and transparent pixels.
  std::uint32_t best = 0;
  int bestCount = 0;
  for (auto p : idle.pixels) {
    if (!alpha(p) || p == c::kInk) continue;
    // Counts through the whole picture for each visible pixel, which is affordable for small block
    // pictures but grows with the square of the size.
    int n = static_cast<int>(std::count(idle.pixels.begin(), idle.pixels.end(), p));
    // On a tie the colour met first wins, which keeps the result the same from run to run.
    if (n > bestCount) best = p, bestCount = n;
  }
  return best;
}

// Six frames of a wide picture breaking: cracks, a flash, chunks flying, gone.
std::vector<Image> breakWide(const Image& img) {
  std::vector<Image> out;
  // Columns beyond the last full cell of 16 stay empty in the frames: a width of 100 gives 6 cells
  // and leaves 4 columns blank.
  const int cells = img.width / 16;
  std::vector<std::vector<Image>> perCell;
  std::vector<Image> cellImages;
  for (int i = 0; i < cells; ++i) {
    Image cell(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) cell.set(x, y, img.at(i * 16 + x, y));
    // The cells between a button's two ends are alike, and so is their break.
    std::size_t same = 0;
    while (same < cellImages.size() && cellImages[same].pixels != cell.pixels) ++same;
    // Both lists grow by one per turn, so an index found in cellImages is valid in perCell too.
    perCell.push_back(same < cellImages.size() ? perCell[same] : breakFrames(cell));
    // Moved from last, since the comparison and the breaking above still read the cell.
    cellImages.push_back(std::move(cell));
  }
  // Starts at 1, so the first frame of each cell's break is left out and five frames are returned.
  for (int f = 1; f < 6; ++f) {
    Image frame(img.width, img.height);
    for (int i = 0; i < cells; ++i)
      blit(frame, perCell[static_cast<std::size_t>(i)][static_cast<std::size_t>(f)], i * 16, 0);
    out.push_back(frame);
  }
  return out;
}

}  // namespace

// Colours each pixel by its distance from the nearest side, which keeps the frame 5 pixels thick
// at whatever size is asked for.
Image panelImage(int width, int height, std::string_view style) {
  if (width < 8 || height < 8) throw ArtError("a panel needs at least 8x8 pixels");
  PanelStyle s = panelStyle(style);
  Image img(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // 0 is the outermost ring. Rings 0 and 4 are ink, 1 to 3 form the bevel and deeper pixels
      // take the fill; an 8x8 panel reaches just ring 3 and has no fill.
      int edge = std::min({x, y, width - 1 - x, height - 1 - y});
      // Drops three pixels per corner, at the top left (0,0), (1,0) and (0,1).
      bool corner = (x < 2 || x > width - 3) && (y < 2 || y > height - 3) && edge == 0;
      if (corner || (edge == 0 && ((x == 0 || x == width - 1) && (y == 1 || y == height - 2)))) continue;
      std::uint32_t col;
      if (edge == 0 || edge == 4)
        col = c::kInk;
      else if (edge < 4) {
        bool upperLeft = x < y ? x == edge : y == edge;
        bool top = y == edge || x == edge;
        col = (edge == 1) ? s.light : (top && upperLeft ? s.mid : s.dark);
        if (edge == 3) col = s.dark;
        // Ring 2 carries the lighting: light along the top and left, the middle tone along the
        // right and bottom. Ring 1 is light and ring 3 dark all the way round.
        if (edge == 2) col = (y == 2 || x == 2) ? s.light : s.mid;
      } else {
        col = s.fill;
      }
      img.set(x, y, col);
    }
  if (s.rivet)
    for (auto [rx, ry] : {std::pair{2, 2}, {width - 3, 2}, {2, height - 3}, {width - 3, height - 3}}) {
      // The dark pixel diagonally below it serves as the rivet's shadow.
      plot(img, rx, ry, s.rivet);
      plot(img, rx + 1, ry + 1, s.dark);
    }
  return img;
}

// Takes its colours from the block's own picture, so a new look needs no colours here. The later
// steps for highlighted and pressed repaint what the row rules chose, so their order matters.
Image menuButtonImage(std::string_view look, int width, std::string_view state) {
  if (width < 16) throw ArtError("a menu button needs at least 16 pixels");
  Image idle = blockIdle(look);
  auto cols = lookColours(idle);
  std::uint32_t main = dominant(idle);
  // lookColours() sorts from dark to light, so the ends of the list are the extremes.
  std::uint32_t light = cols.empty() ? main : cols.back(), dark = cols.empty() ? main : cols.front();
  const bool highlighted = state == "Highlighted", pressed = state == "Pressed";
  if (!highlighted && !pressed && state != "Normal")
    throw ArtError("no button state named '" + std::string(state) + "'");
  Image img(width, kMenuButtonH);
  for (int y = 0; y < kMenuButtonH; ++y)
    for (int x = 0; x < width; ++x) {
      bool corner = (x == 0 || x == width - 1) && (y == 0 || y == kMenuButtonH - 1);
      if (corner) continue;
      bool edge = x == 0 || y == 0 || x == width - 1 || y == kMenuButtonH - 1;
      // The look's own picture shows through faintly, so each stage's bricks differ.
      std::uint32_t texture = idle.at(x % 16, y);
      // The block's picture repeats every 16 pixels and counts for 35 percent. Its ink is replaced
      // by the look's darkest colour to keep the joints from turning too black, and transparent
      // pixels take the main colour.
      std::uint32_t col = alpha(texture) ? mix(main, texture == c::kInk ? dark : texture, 0.35f) : main;
      // Moves the light row from 1 to 2 when pressed; row 1 then turns into a shadow, and the dark
      // rows at the bottom are dropped.
      int lift = pressed ? 1 : 0;
      if (edge)
        col = c::kInk;
      else if (y == 1 + lift)
        col = mix(light, c::kWhite, pressed ? 0.0f : 0.3f);
      else if (!pressed && y >= kMenuButtonH - 3)
        col = shade(main, 0.6f);
      else if (pressed && y == 1)
        col = shade(main, 0.5f);
      if (highlighted && !edge && (x == 1 || x == width - 2 || y == 1 || y == kMenuButtonH - 2))
        col = c::kYellow;
      // Comes after the yellow frame, so the frame is brightened along with the rest, while the
      // ink border stays as it is.
      if (highlighted && !edge) col = mix(col, c::kWhite, 0.12f);
      if (pressed && !edge) col = shade(col, 0.85f);
      img.set(x, y, col);
    }
  return img;
}

// Puts the pictures into the book under Sprites/UI/. The panels and buttons come from the same
// functions that screens call for other sizes, so both look alike.
void drawUi(ArtBook& book) {
  const std::string ui = "Sprites/UI/";
  for (auto style : kPanelStyles)
    book.add(ui + "Panel/" + std::string(style), panelImage(kPanelW, kPanelH, style));
  for (auto look : kBlockLooks) {
    const std::string p = ui + "Button/" + std::string(look) + "/";
    for (auto state : kButtonStates)
      book.add(p + std::string(state), menuButtonImage(look, kMenuButtonW, state));
    // Breaks the Normal picture, so the animation starts from an unlit, unpressed button.
    book.addFrames(p + "Break", breakWide(menuButtonImage(look, kMenuButtonW, "Normal")));
  }
  book.add(ui + "Joystick/Base", joystickBase());
  book.add(ui + "Joystick/Knob", joystickKnob());
  for (int d = 0; d < 4; ++d) {
    const std::string p = ui + "Arrow/" + std::string(kDirs[static_cast<std::size_t>(d)]) + "/";
    book.add(p + "Normal", arrowButton(d, false));
    book.add(p + "Pressed", arrowButton(d, true));
  }
  Image bombIcon = enlarged(powerUpIcon("Bomb"), 2), fireIcon = enlarged(powerUpIcon("Fire"), 2);
  book.add(ui + "BombButton/Normal", roundButton(kActionButton, c::kRed, bombIcon, false));
  book.add(ui + "BombButton/Pressed", roundButton(kActionButton, c::kRed, bombIcon, true));
  book.add(ui + "FireButton/Normal", roundButton(kActionButton, c::kOrange, fireIcon, false));
  book.add(ui + "FireButton/Pressed", roundButton(kActionButton, c::kOrange, fireIcon, true));

  // Has one colour for each letter used in kIcons; a new letter in the drawings needs an entry
  // here.
  const Palette p("UI/Icons", {{'K', c::kInk},
                               {'W', c::kWhite},
                               {'w', c::kCloud},
                               {'P', c::kPink},
                               {'R', c::kRed},
                               {'r', c::kCrimson},
                               {'Y', c::kYellow},
                               {'y', c::kGold},
                               {'G', c::kGreen},
                               {'g', c::kForest},
                               {'S', c::kGreyLight}});
  auto icons = drawSheet("UI/Icons", p, kIcons, 16, 16);
  // Must follow the order of the drawings in kIcons, read left to right and then down, because
  // names and icons are paired by index.
  const char* names[] = {"Heart", "Clock", "Star", "Check", "Lock", "Pause", "Close", "WheelPointer"};
  for (std::size_t i = 0; i < 8; ++i) book.add(ui + names[i], icons[i]);
  // The empty heart reuses the heart's drawing with grey tones. Pink and white both become steel,
  // so the glint disappears. The sheet is drawn again in these colours and just its first icon is
  // kept.
  const Palette empty =
      p.with("UI/Icons/Empty", {{'P', c::kSteel}, {'R', c::kSlate}, {'r', c::kNight}, {'W', c::kSteel}});
  book.add(ui + "HeartEmpty", drawSheet("UI/Icons/Empty", empty, kIcons, 16, 16)[0]);

  book.add(ui + "Logo", titleLogo());
  book.add(ui + "Wheel", prizeWheel());
  for (std::size_t i = 0; i < kSkinNames.size(); ++i) {
    // The first skin takes its look from the folder "DEFAULT1", while its preview is still
    // registered under its name in kSkinNames.
    std::string folder = i == 0 ? "DEFAULT1" : std::string(kSkinNames[i]);
    book.add(ui + "SkinPreview/" + std::string(kSkinNames[i]), skinPreview(folder));
  }
}

}  // namespace game::content
