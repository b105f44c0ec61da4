// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/EffectArt.h"

#include <cmath>

#include "game/content/art/ArtParts.h"
#include "game/content/art/Colours.h"
#include "game/content/art/ImageOps.h"
#include "game/content/art/PixelGrid.h"

namespace game::content {
namespace {

using engine::Image;
namespace c = colours;

// One disc of a puff in pixels of a 16x16 frame: x and y give the centre, r the radius. cloud()
// turns a list of them into one frame.
struct Blob {
  float x, y, r;
};

// Clustered discs, lit from the upper left, with a soft dark rim.
Image cloud(const std::vector<Blob>& blobs, std::uint32_t light, std::uint32_t mid, std::uint32_t rim,
            float opacity) {
  Image body(16, 16), lit(16, 16);
  for (auto b : blobs) fillDisc(body, b.x, b.y, b.r, mid);
  // Highlights go on their own layer after all the discs, so no later disc covers an earlier
  // highlight. Discs of radius 1.5 or less stay flat, since shrinking by 1 would leave almost
  // nothing.
  for (auto b : blobs)
    if (b.r > 1.5f) fillDisc(lit, b.x - 0.8f, b.y - 0.8f, b.r - 1.0f, light);
  // The highlight moves about 1.13 pixels diagonally but its radius shrinks by only 1, so it can
  // poke out of its disc. Copying only where the body is filled keeps the silhouette unchanged.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (alpha(lit.at(x, y)) && alpha(body.at(x, y))) body.set(x, y, lit.at(x, y));
  // The rim is added before fading, so body and rim thin out together.
  return faded(outlined(body, rim), opacity);
}

}  // namespace

const std::vector<Image>& smokePuff() {
  const std::uint32_t light = c::kSnow, mid = c::kCloud, rim = c::kSteel;
  // Art parts are drawn on several threads; C++ lets one of them initialise this static while the
  // others wait. Order matters to callers: deathFrames() picks frames 1 and 2 by index.
  static const std::vector<Image> frames{
      cloud({{8, 9, 3.5f}, {5.5f, 10, 2.5f}, {10.5f, 10, 2.5f}}, light, mid, rim, 1.0f),
      cloud({{8, 8, 4.5f}, {4.5f, 10, 3.2f}, {11.5f, 10, 3.2f}, {8, 11.5f, 3}}, light, mid, rim, 1.0f),
      cloud({{5, 6, 3.2f}, {11, 6, 3.2f}, {4, 11, 3}, {12, 11, 3}, {8, 9, 3}}, light, mid, rim, 0.9f),
      cloud({{4, 4, 2.2f}, {12, 4, 2.2f}, {2.5f, 11, 2}, {13.5f, 11, 2}, {8, 13, 1.8f}}, light, mid, rim,
            0.7f),
      cloud({{3, 2, 1.2f}, {13, 2, 1.2f}, {1.5f, 11, 1}, {14.5f, 11, 1}, {8, 14.5f, 1}}, light, mid, rim,
            0.45f),
  };
  return frames;
}

std::vector<Image> sparkleFrames() {
  std::vector<Image> frames;
  const float sizes[4] = {3, 6, 5, 2};
  for (int f = 0; f < 4; ++f) {
    Image img(16, 16);
    int arm = static_cast<int>(sizes[f]);
    for (int i = -arm; i <= arm; ++i) {
      // Integer division sets the white core: arm 6 is white up to 3 pixels from the centre and
      // yellow from 4 to 6, arm 3 is white up to 1.
      std::uint32_t col = std::abs(i) < arm / 2 + 1 ? c::kWhite : c::kYellow;
      plot(img, 8 + i, 8, col);
      plot(img, 8, 8 + i, col);
    }
    // Short diagonals of arm / 3 pixels: two for arm 6, one for arms 5 and 3, none for arm 2.
    if (arm >= 3)
      for (int i = 1; i <= arm / 3; ++i) {
        plot(img, 8 + i, 8 + i, c::kCream);
        plot(img, 8 - i, 8 - i, c::kCream);
        plot(img, 8 + i, 8 - i, c::kCream);
        plot(img, 8 - i, 8 + i, c::kCream);
      }
    // Loose specks accompany only the two largest stars.
    if (f == 1 || f == 2) {
      plot(img, 3, 4, c::kCream);
      plot(img, 13, 12, c::kCream);
      plot(img, 12, 3, c::kYellow);
    }
    frames.push_back(outlined(img, rgba(0xa8641a, 160)));
  }
  return frames;
}

std::vector<Image> fireFrames() {
  static const Palette p("Effects/Fire", {{'K', c::kMaroon},
                                          {'R', c::kCrimson},
                                          {'O', c::kLava},
                                          {'o', c::kOrange},
                                          {'Y', c::kEmber},
                                          {'y', c::kYellow},
                                          {'W', c::kCream}});
  // Frames two to four share their bottom four rows, so the base stays still while the tongues
  // move.
  return drawSheet("Effects/Fire", p, R"(
......K......... ..........K..... ....K........... ........K.......
.....KRK.....K.. .........KRK.... ...KRK......K... .......KRK...K..
.....KOK....KRK. ..K......KOK.... ...KOK.....KRK.. ..K....KOK..KRK.
....KROK....KOK. .KRK....KROK.... ..KROK.....KOK.. .KRK...KOOK.KOK.
....KOoRK..KROK. .KOK...KRooRK... ..KOoRK...KROK.. .KOK..KRooRKKOK.
...KROoOK..KOoK. .KOK..KRoYoRK... .KROoOK...KOoRK. .KOOK.KOoYoRKOK.
..KROoYoRKKROoK. KROK.KRoYyYoRK.. KROoYoRK.KROoOK. KROoKKRoYyYoOK..
..KOoYyYoRROoOK. KOoRKROYyWyYoRK. KOoYyYoRKROoYoK. KOoYoROYyWyYoRK.
.KROYyWyYoOoYoK. KOYoROoYWWWyYoK. ROYyWyYoROoYyoRK KOYyOoYyWWWyYOK.
.KOYyWWWyYoYyoRK KOYyOYyWWWWyYoRK OYyWWWyYoOYyWyoK ROYyYyWWWWWyYoRK
KROYyWWWWyYyWyoK ROYyYyWWWWWWyYoK OYyWWWWyYoYWWyoR OYyWyWWWWWWWyYoK
KOYyWWWWWWyWWyoK OYyWyWWWWWWWWyoK OYWWWWWWyYWWWyoR OYWWWWWWWWWWWyoK
KOYyWWWWWWWWWyoK OYWWWWWWWWWWWyoK OYWWWWWWWWWWWyoK OYWWWWWWWWWWWyoK
.KOYyWWWWWWWyoK. KOYyWWWWWWWWyoK. KOYyWWWWWWWWyoK. KOYyWWWWWWWWyoK.
..KOOYyyyyyyoK.. .KOOYyyyyyyyoK.. .KOOYyyyyyyyoK.. .KOOYyyyyyyyoK..
...KKKKKKKKKK... ..KKKKKKKKKKKK.. ..KKKKKKKKKKKK.. ..KKKKKKKKKKKK..
)",
                   16, 16);
}

void drawEffects(ArtBook& book) {
  book.addFrames("Sprites/Effects/Smoke", smokePuff());
  book.addFrames("Sprites/Effects/Sparkle", sparkleFrames());
  book.addFrames("Sprites/Effects/Fire", fireFrames());

  // Splash around a hero's feet in shallow water: a ring that widens, droplets flying.
  std::vector<Image> splash;
  for (int f = 0; f < 4; ++f) {
    Image img(16, 16);
    // The ring's radii grow from 3 by 1.2 to 7.8 by 2.7. Even the last one ends at 13 + 2.7 * 1.1
    // = 15.97, inside the frame's bottom edge.
    float rx = 3.0f + f * 1.6f, ry = 1.2f + f * 0.5f;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Distance from pixel centre to ring centre, scaled so the ellipse lies at 1. In frame 0,
        // pixel (10, 13) gives about 0.93 and joins the ring; (8, 13) gives 0.45 and is filled as
        // water.
        float dx = (x + 0.5f - 8) / rx, dy = (y + 0.5f - 13) / ry;
        float d = std::sqrt(dx * dx + dy * dy);
        if (d > 0.75f && d <= 1.1f)
          plot(img, x, y, f == 3 ? rgba(0xd8f6ff, 150) : rgb(0xd8f6ff));
        else if (d <= 0.75f && f < 2)
          plot(img, x, y, rgba(0x8fd3ff, 120));
      }
    const int drops[4][4] = {{6, 10, 10, 10}, {4, 8, 12, 8}, {3, 9, 13, 9}, {2, 12, 14, 12}};
    if (f < 3) {
      plot(img, drops[f][0], drops[f][1], c::kWhite);
      plot(img, drops[f][2], drops[f][3], c::kWhite);
      // A sky-blue pixel trails one column inward of each droplet: two rows above it in frame 0,
      // one in frame 1, level in frame 2.
      plot(img, drops[f][0] + 1, drops[f][1] - 2 + f, c::kSky);
      plot(img, drops[f][2] - 1, drops[f][3] - 2 + f, c::kSky);
    }
    splash.push_back(img);
  }
  book.addFrames("Sprites/Effects/Splash", splash);
}

}  // namespace game::content
