// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/ItemArt.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/content/art/ArtParts.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/art/Colours.h"
#include "game/content/art/EffectArt.h"
#include "game/content/art/ImageOps.h"
#include "game/content/art/PixelGrid.h"

namespace game::content {
namespace {

using engine::Image;
namespace c = colours;

// Icons, 12x12, in power-up order: Speed (a skate), Fire, Life (a heart), BlockPass
// (an arrow through a brick), Bomb, BombPass (an arrow over a bomb), BombControl (a
// remote detonator), ExplosionPass (a safety vest).
constexpr const char* kIcons = R"(
............ .....KK..... ............ ............
...KKKKK.... ....KRRK.... ..KKK..KKK.. KKKKKKK.....
...KWWWWK... ....KROK..K. .KPPPKKRRRK. KRRMRRK.....
...KWSWWK... ...KROOK.KRK KPWPPRRRRRrK KMMMMMK.KK..
...KWWWWK... ..KROOYOKROK KPPRRRRRRRrK KRMRRMK.KWK.
...KWSWWKKK. ..KROYYYOOOK KRRRRRRRRRrK KKKKKKKKKWWK
...KWWWWWWWK .KROYYWYYOK. .KRRRRRRRrK. WWWWWWWWWWWK
..KRRRRRRRRK .KROYWWWYOK. ..KRRRRRrK.. KKKKKKKKKWWK
..KKKKKKKKKK .KROYWWWYOK. ...KRRRrK... KRMRRMK.KWK.
...KYK..KYK. ..KROYYYOK.. ....KRrK.... KMMMMMK.KK..
...KKK..KKK. ...KKOOOKK.. .....KK..... KKKKKKK.....
............ .....KKK.... ............ ............

........KYK. .......KYK.. ..K......... ............
.......K.K.. ......KNK... ..KK........ ..KKK..KKK..
......KNK... ....KKKKK... ...K........ .KOOKKKKOOK.
....KKKKK... ..KBBBBBBK.. ..KKKKKK.... .KOOOKKOOOK.
..KKBBBBBKK. .KBHBBBBBbK. ..KGGGGK.... KOOWOOOOOOoK
.KBHHBBBBBbK WWWWWWWWWWWK ..KGRRGK.... KOOOOOOOOOoK
.KBHBBBBBBbK .KBBBBBBBbK. ..KGRRGK.... KOYYOOOOYYoK
.KBBBBBBBBbK ..KbbbbbbK.. ..KGGGGK.... KOOOOKKOOOoK
.KBBBBBBBbbK ...KKKKKK... ..KGWWGK.... KOOOOKKOOOoK
.KbBBBBBbbbK ............ ..KGGGGK.... KOYYOKKOYYoK
..KKbbbbbKK. ............ ..KKKKKK.... KOOOOKKOOOoK
....KKKKK... ............ ............ .KKKKKKKKKK.
)";

// A gold coin with a star struck in it.
constexpr const char* kCoin = R"(
................
.....KKKKKK.....
...KKYYYYYYKK...
..KYYCCCCCCyyK..
..KYCYYYYYYyyK..
.KYCYYYKYYYYyyK.
.KYCYYKCKYYYyyK.
.KYCKKCCCKKYyyK.
.KYCYKCCCKYYyyK.
.KYCYKCKCKYYyyK.
.KYCYKKYKKYYyyK.
..KYYYYYYYYyyK..
..KyYyyyyyyyyK..
...KKyyyyyyKK...
.....KKKKKK.....
................
)";

// Background colour of each power-up's tile.
const std::uint32_t kTileColours[8] = {rgb(0x26c0a0), rgb(0xe8583a), rgb(0xe85a8a), rgb(0xb07848),
                                       rgb(0x3d6af2), rgb(0x9a5ae6), rgb(0x3aa85a), rgb(0xe8a82a)};

// Has an entry for every letter used in kIcons; the dot has none. Built on first use and then
// kept.
const Palette& iconPalette() {
  static const Palette p("PowerUps/Icons", {{'K', c::kInk},
                                            {'W', c::kWhite},
                                            {'S', c::kSteel},
                                            {'R', c::kRed},
                                            {'r', c::kCrimson},
                                            {'O', c::kOrange},
                                            {'o', c::kRust},
                                            {'Y', c::kYellow},
                                            {'P', c::kPink},
                                            {'M', c::kSand},
                                            {'B', rgb(0x3c3c5e)},
                                            {'b', rgb(0x26263e)},
                                            {'H', rgb(0x8e8ebc)},
                                            {'N', c::kTan},
                                            {'G', c::kGreyLight}});
  return p;
}

// The index found here also picks the tile colour and the icon, so kPowerUps, kTileColours and the
// drawings in kIcons must keep the same order.
std::size_t kindIndex(std::string_view kind) {
  for (std::size_t i = 0; i < kPowerUps.size(); ++i)
    if (kPowerUps[i] == kind) return i;
  throw ArtError("no power-up named '" + std::string(kind) + "'");
}

// Rounded tile, lit from the upper left, with the icon in the middle.
Image powerUpTile(std::size_t kind, bool bright) {
  // `kind` must be below 8, the length of kTileColours.
  Image img(16, 16);
  std::uint32_t base = kTileColours[kind];
  // Lightens the tile before its highlight and shadow are derived from it; the icon keeps its
  // colours.
  if (bright) base = mix(base, c::kWhite, 0.25f);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      bool corner = (x == 0 || x == 15) && (y == 0 || y == 15);
      if (corner) continue;
      // Besides the outer border, the four pixels one step in from the corners are inked, which
      // rounds the outline. They also take the spots where the light and dark edges would meet.
      bool edge = x == 0 || y == 0 || x == 15 || y == 15 || ((x == 1 || x == 14) && (y == 1 || y == 14));
      std::uint32_t col = base;
      if (edge)
        col = c::kInk;
      else if (x == 1 || y == 1)
        col = mix(base, c::kWhite, 0.5f);
      else if (x == 14 || y == 14)
        col = shade(base, 0.65f);
      img.set(x, y, col);
    }
  // A 12-pixel icon placed at 2 covers 2 to 13, leaving the light edge at 1 and the dark edge at
  // 14 visible.
  blit(img, powerUpIcon(kPowerUps[kind]), 2, 2);
  return img;
}

}  // namespace

// The sheet is drawn on the first call and kept; each caller gets its own copy of one icon.
Image powerUpIcon(std::string_view kind) {
  static const std::vector<Image> icons = drawSheet("PowerUps/Icons", iconPalette(), kIcons, 12, 12);
  return icons[kindIndex(kind)];
}

Image coinFace() {
  static const Palette p("Coin", {{'K', c::kInk}, {'Y', c::kYellow}, {'y', c::kGold}, {'C', c::kCream}});
  return drawGrid("Coin", p, kCoin, 16, 16);
}

void drawItems(ArtBook& book) {
  for (std::size_t k = 0; k < kPowerUps.size(); ++k) {
    std::string name(kPowerUps[k]);
    // Two frames, plain and bright, make the tile pulse.
    book.addFrames("Sprites/PowerUps/" + name, {powerUpTile(k, false), powerUpTile(k, true)});
    book.add("Sprites/UI/PowerUpIcon/" + name, powerUpIcon(name));
  }
  // A taken or blasted power-up burns away over its tile.
  auto fire = fireFrames();
  const auto& smoke = smokePuff();
  std::vector<Image> destroy;
  // Fire fills frames 0 to 3 and smoke frames 3 to 5, overlapping in frame 3, where both are at
  // 0.7. The smoke index is f - 1, so pictures 2 to 4 are used and smokePuff must supply at least
  // five.
  for (int f = 0; f < 6; ++f) {
    Image img(16, 16);
    if (f < 4) blit(img, faded(fire[static_cast<std::size_t>(f)], f < 3 ? 1.0f : 0.7f), 0, 0);
    if (f >= 3) blit(img, faded(smoke[static_cast<std::size_t>(f - 1)], 0.7f), 0, 0);
    destroy.push_back(img);
  }
  book.addFrames("Sprites/PowerUps/Destroy", destroy);

  // Coin: a face that spins edge-on and back.
  Image face = coinFace();
  const float widths[6] = {1.0f, 0.7f, 0.35f, 0.12f, 0.35f, 0.7f};
  std::vector<Image> spin;
  for (int f = 0; f < 6; ++f) {
    // Frames 4 and 5 use the mirrored face, as if the coin's other side came round.
    Image s = f == 0 ? face : scaledInPlace(f > 3 ? mirrored(face) : face, widths[f], 1.0f);
    // Scaled to 0.12 the face would be about two pixels wide and unreadable, so the edge is drawn
    // by hand: an ink bar, then gold and ochre columns one pixel shorter at each end, which leaves
    // ink at top and bottom.
    if (f == 3) {
      s = Image(16, 16);
      fillRect(s, 7, 1, 2, 14, c::kInk);
      fillRect(s, 7, 2, 1, 12, c::kGold);
      fillRect(s, 8, 2, 1, 12, c::kOchre);
    }
    spin.push_back(s);
  }
  book.addFrames("Sprites/Coin", spin);
  book.add("shop/coin", face);

  // Portal: a rune-ringed hatch that opens into a swirl.
  auto portal = [](float open, float phase, float flash) {
    // `open` runs from 0 (shut) to 1, `phase` turns the swirl in radians and `flash` is the share
    // of white mixed in.
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Stretching dy flattens the ring: the outer radius of 7.6 reaches only about 6.6 pixels
        // up and down.
        float dx = x + 0.5f - 8.0f, dy = (y + 0.5f - 8.0f) * 1.15f;
        float r = std::sqrt(dx * dx + dy * dy);
        float a = std::atan2(dy, dx);
        // Zero means nothing is drawn here, so pixels beyond the ring stay empty.
        std::uint32_t col = 0;
        if (r <= 7.6f && r > 6.4f)
          col = c::kInk;
        else if (r <= 6.4f && r > 5.0f) {
          // Stone ring with eight glowing runes.
          bool rune = std::fmod(a + 3.14159f + 0.2f, 3.14159f / 4.0f) < 0.22f;
          // The rune test shifts the angle to keep it positive for fmod, then marks the first 0.22
          // of every eighth of a turn. The runes light up as soon as `open` exceeds 0.
          col = rune ? (open > 0 ? c::kAqua : c::kSteel) : ((x + y) % 3 == 0 ? c::kGrey : c::kGreyLight);
          if (dy > 2.0f && !rune) col = shade(col, 0.8f);
        } else if (r <= 5.0f && r > 4.4f)
          col = c::kInk;
        else if (r <= 4.4f) {
          if (open <= 0)
            col = r < 3.0f ? rgb(0x241a3a) : rgb(0x30244a);
          else {
            // Doubling the angle gives two arms and keeps the pattern seamless where atan2 jumps
            // from pi to -pi.
            float swirl = std::sin(a * 2.0f + r * 1.6f - phase);
            float inner = r / 4.4f;
            col = swirl > 0.3f ? c::kLilac : swirl > -0.3f ? c::kPurple : c::kViolet;
            // Hides the swirl beyond the opened share of the radius: at 0.25 it shows out to r =
            // 1.1.
            if (inner > open) col = rgb(0x30244a);
            if (r < 1.2f && open >= 1.0f) col = c::kWhite;
          }
        }
        // Empty pixels are skipped, since mixing white into them would give them alpha and paint a
        // haze around the portal.
        if (col && flash > 0) col = mix(col, c::kWhite, flash);
        if (col) img.set(x, y, col);
      }
    return img;
  };
  book.add("Sprites/Portal/Closed/0", portal(0, 0, 0));
  book.addFrames("Sprites/Portal/Opening", {portal(0.25f, 0, 0), portal(0.5f, 0.8f, 0),
                                            portal(0.75f, 1.6f, 0), portal(1.0f, 2.4f, 0.3f)});
  // The phases are quarters of a full sine cycle, so the last frame leads smoothly back to the
  // first.
  book.addFrames("Sprites/Portal/Open",
                 {portal(1, 0, 0), portal(1, 1.57f, 0), portal(1, 3.14f, 0), portal(1, 4.71f, 0)});
  auto sparkle = sparkleFrames();
  std::vector<Image> passing;
  for (int f = 0; f < 4; ++f) {
    // The swirl keeps the Open rhythm while the flash peaks in the second frame.
    Image img = portal(1, f * 1.57f, f == 1 ? 0.6f : f == 2 ? 0.35f : 0.1f);
    // Lifted by two pixels; plot drops whatever passes the top edge.
    blit(img, sparkle[static_cast<std::size_t>(f)], 0, -2);
    passing.push_back(img);
  }
  book.addFrames("Sprites/Portal/Passing", passing);
}

}  // namespace game::content
