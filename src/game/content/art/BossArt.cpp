// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/BossArt.h"

#include <cmath>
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

// The four boss colours as light, main and shade; FLASH is drawn white from BLUE.
struct BossHue {
  std::uint32_t light, main, shade;
};
// Indexed in step with kBossColours, which has a fifth name for the flash. There is no fifth entry
// here, so callers pass index 0 for it and whiten the finished pictures.
const BossHue kHues[4] = {{c::kSky, c::kBlue, c::kNavy},
                          {c::kCream, c::kYellow, c::kGold},
                          {c::kLilac, c::kPurple, c::kViolet},
                          {c::kPink, c::kRed, c::kCrimson}};

// ---- Arion: a horned serpent whose body is a chain of armoured beads ----

// Head facing left, mouth shut and open.
constexpr const char* kArionHeadSide = R"(
................ ................
........KK..KK.. ........KK..KK..
.......KYK.KYK.. .......KYK.KYK..
......KYYKKYYK.. ......KYYKKYYK..
....KKKMMMMMMKK. ....KKKMMMMMMKK.
..KKMMMMMMMMMMmK ..KKMMMMMMMMMMmK
.KMMMWWKMMMMMMmK .KMMMWWKMMMMMMmK
KMMMMWEKMMMMMmmK KMMMMWEKMMMMMmmK
KMLMMMMMMMMMMmmK KMLMMMMMMMMMMmmK
KMMMMMMMMMMMmmmK KMMMMMMMMMMMmmmK
KYYYYYMMMMMMmmmK KKKKKKMMMMMMmmmK
.KWKWKYYYMMmmmmK .KWKWKKYMMMmmmmK
..KKKKKKYYYmmmK. KRRRRRKYYmmmmK..
........KKKKKK.. KYWYWYYKKmmmK...
................ .KKKKKKK.KKKK...
................ ................
)";

// Head facing down, mouth shut and open.
constexpr const char* kArionHeadFront = R"(
..KK........KK.. ..KK........KK..
.KYK........KYK. .KYK........KYK.
.KYYKKKKKKKKYYK. .KYYKKKKKKKKYYK.
..KMMMMMMMMMMK.. ..KMMMMMMMMMMK..
.KMLLMMMMMMMMmK. .KMLLMMMMMMMMmK.
.KMLMMMMMMMMmmK. .KMLMMMMMMMMmmK.
KMWWKMMMMMMKWWmK KMWWKMMMMMMKWWmK
KMWEKMMMMMMKEWmK KMWEKMMMMMMKEWmK
KMMMMMMMMMMMMmmK KMMMMMMMMMMMMmmK
.KMMMMMMMMMMmmK. .KMMMMMMMMMMmmK.
.KYMMMMMMMMMmYK. .KYMMMMMMMMMmYK.
..KYYMMMMMMYYK.. ..KYYMMMMMMYYK..
..KWKYYYYYYKWK.. ..KWKRRRRRRKWK..
...KKKYYYYKKK... ...KKRRRRRRKK...
.....KKKKKK..... ....KKYWWYKK....
................ .....KKKKKK.....
)";

// A body bead and the tail's tip, moving left.
constexpr const char* kArionBody = R"(
................ ................
................ ................
.....KK..KK..... ................
....KYK.KYK..... ................
...KKKKKKKKKK... ...KKKKK........
..KMMLLMMMMMmK.. ..KMMLLMKKK.....
.KMLLMMMMMMMmmK. .KMLLMMMMMMKK...
.KMLMMMMMMMMmmK. .KMLMMMMMMMMmKK.
.KMMMMMMMMMMmmK. .KMMMMMMMMMmmmYK
.KYYMMMMMMMmmmK. .KYYMMMMMMmmKK..
.KYYYYMMMMmmmmK. .KYYYYMMmKK.....
..KYYYYYYmmmmK.. ..KYYYYKK.......
...KKKKKKKKKK... ...KKKK.........
................ ................
................ ................
................ ................
)";

// Takes hue 0 to 3 only, as it indexes kHues directly. The letters are shared by the head, body
// and tail sheets, so a new letter in one of them needs an entry here.
Palette arionPalette(int hue) {
  const BossHue& h = kHues[hue];
  return Palette("Boss/Arion/" + std::string(kBossColours[static_cast<std::size_t>(hue)]),
                 {{'K', c::kInk},
                  {'M', h.main},
                  {'m', h.shade},
                  {'L', h.light},
                  {'Y', c::kCream},
                  {'W', c::kWhite},
                  {'E', c::kRed},
                  {'R', c::kCrimson}});
}

// Flash, a red blush, a squash and the smoke: the common end of a boss part.
std::vector<Image> bossDeath(const Image& front, int frames) {
  // The smoke pictures are used up to index 4, so smokePuff has to supply at least five.
  const auto& smoke = smokePuff();
  std::vector<Image> out;
  out.push_back(silhouette(front, c::kWhite));
  out.push_back(tinted(front, c::kRed, 0.4f));
  Image squash = scaledInPlace(front, 1.15f, 0.75f);
  Image puff = faded(dissolved(squash, 0.45f, 5), 0.8f);
  Image big(front.width, front.height), small(front.width, front.height);
  // Centres a 16x16 puff on the part: a 24x24 boss gives offsets 4 and 4, a 16x24 one gives 0 and
  // 4, and an Arion part gives 0 and 0.
  int ox = (front.width - 16) / 2, oy = (front.height - 16) / 2;
  blit(puff, smoke[1], ox, oy);
  blit(big, smoke[2], ox, oy);
  // Only the 24-pixel bosses have room at the sides, where two fainter puffs widen the cloud; with
  // ox at 4 they start at columns -1 and 9.
  if (front.width > 16) {
    blit(big, faded(smoke[1], 0.8f), ox - 5, oy + 4);
    blit(big, faded(smoke[1], 0.8f), ox + 5, oy + 4);
  }
  blit(small, smoke[4], ox, oy);
  out.push_back(puff);
  out.push_back(big);
  // The count is a switch rather than a length: 6 or more gives six frames, anything lower gives
  // five, and the last one is empty either way.
  if (frames >= 6) out.push_back(small);
  out.push_back(Image(front.width, front.height));
  return out;
}

void drawArionParts(ArtBook& book) {
  for (int hue = 0; hue < 5; ++hue) {
    // The flash pass borrows the blue palette, and p.name() then says blue too. The book paths are
    // therefore built from col, which still holds the flash name.
    Palette p = arionPalette(hue == 4 ? 0 : hue);
    const std::string col(kBossColours[static_cast<std::size_t>(hue)]);
    // Works on its own copy of the frames and whitens them on the fifth pass only, so the code
    // below can treat every hue alike.
    auto finish = [&](std::vector<Image> v) {
      if (hue == 4)
        for (auto& f : v) f = silhouette(f, c::kWhite);
      return v;
    };
    auto headSide = finish(drawSheet(p.name() + "/Head/Side", p, kArionHeadSide, 16, 16));
    auto headFront = finish(drawSheet(p.name() + "/Head/FrontBack", p, kArionHeadFront, 16, 16));
    auto body = finish(drawSheet(p.name() + "/Body", p, kArionBody, 16, 16));
    const std::string a = "Sprites/Bosses/Arion/";
    book.addFrames(a + "Head/" + col + "/Side", headSide);
    book.addFrames(a + "Head/" + col + "/FrontBack", headFront);
    // The body sways: the second frame is the bead one pixel off its line.
    book.addFrames(a + "Tail/" + col + "/Side", {body[0], shifted(body[0], 0, 1)});
    // Three clockwise quarter turns make the left-moving bead face down, like the front head. The
    // sway turns with it: sideways here, up and down in the Side frames, so it is always across
    // the direction of travel.
    book.addFrames(a + "Tail/" + col + "/FrontBack",
                   {rotated(body[0], 3), shifted(rotated(body[0], 3), 1, 0)});
    // The tip shifts the opposite way to the beads, so the tail's end swings against the body in
    // the same frame.
    book.addFrames(a + "EndTail/" + col + "/Side", {body[1], shifted(body[1], 0, -1)});
    book.addFrames(a + "EndTail/" + col + "/FrontBack",
                   {rotated(body[1], 3), shifted(rotated(body[1], 3), -1, 0)});
    // Death frames carry no colour in their path, so they are added once. Hue 0 is used because
    // its frames are still in colour, while those of the flash pass are already white.
    if (hue == 0) {
      book.addFrames(a + "Head/Death", bossDeath(headFront[0], 5));
      book.addFrames(a + "Tail/Death", bossDeath(body[0], 5));
      book.addFrames(a + "EndTail/Death", bossDeath(body[1], 5));
    }
  }
}

// ---- Shaded shapes for the bigger bosses ----

// Fills an ellipse lit from the upper left in three bands.
void shadedEllipse(Image& img, float cx, float cy, float rx, float ry, const BossHue& h) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Scales the offset by the radii, so that the rim lies at d = 1 whatever the ellipse's
      // shape; both radii must be above zero.
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      float d = dx * dx + dy * dy;
      if (d > 1.0f) continue;
      float light = -(dx * 0.6f + dy * 0.7f);
      // Light is 0 at the centre and grows towards the upper left. The second shade test adds a
      // thin dark rim: at dx 0.9, dy -0.3 light is -0.33, not dark enough by itself, but d is 0.9,
      // so the pixel is shaded.
      std::uint32_t col = light > 0.45f                                    ? h.light
                          : (light < -0.35f || (d > 0.8f && light < 0.0f)) ? h.shade
                                                                           : h.main;
      img.set(x, y, col);
    }
}

// x and y name the top left pixel of the 2x2 pupil, not the eye's corner. Each step paints over
// the one before: an ink disc, a white disc one pixel smaller, the pupil, then a glint on it. r
// must be above 1 for any white to show.
void eye(Image& img, int x, int y, int r, bool angry) {
  fillDisc(img, x + 0.5f, y + 0.5f, static_cast<float>(r), c::kInk);
  fillDisc(img, x + 0.5f, y + 0.5f, r - 1.0f, c::kWhite);
  fillRect(img, x, y, 2, 2, c::kInk);
  plot(img, x, y, c::kGreyLight);
  if (angry) line(img, x - r, y - r, x + r - 1, y - r + 2, c::kInk);
}

// Baburuzu: a round, spiny bubble-blower, bouncing.
Image baburuzu(const BossHue& h, float squash, int lift) {
  Image img(24, 24);
  // A lower squash makes the body flatter and wider: 0.88 gives ry 7.92 and rx about 10.7, against
  // 9 and 10 at rest.
  float ry = 9.0f * squash, rx = 10.0f / std::sqrt(squash);
  // Ties the centre to the height, so the underside stays at 22 - lift whatever the squash. At
  // rest cy is 13 and 13 + 9 is 22; a lift of 2 puts it at 20.
  float cy = 23.0f - ry - 1.0f - lift;
  // Spines along the top.
  for (int i = -3; i <= 3; ++i) {
    // Straight up is -1.5708 because y grows downwards; the seven spines fan out about 1.08
    // radians to either side of it.
    float a = -1.5708f + i * 0.36f;
    int tx = static_cast<int>(12 + std::cos(a) * (rx + 2.5f)),
        ty = static_cast<int>(cy + std::sin(a) * (ry + 2.5f));
    // Each spine starts inside the body, at 0.7 of its radius. The ellipse is painted afterwards
    // and hides the roots, so this loop has to come first.
    line(img, 12 + static_cast<int>(std::cos(a) * rx * 0.7f), static_cast<int>(cy + std::sin(a) * ry * 0.7f),
         tx, ty, h.shade);
    plot(img, tx, ty, c::kCream);
  }
  shadedEllipse(img, 12, cy, rx, ry, h);
  // Pale belly.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      float dx = (x + 0.5f - 12) / (rx * 0.6f), dy = (y + 0.5f - (cy + ry * 0.45f)) / (ry * 0.45f);
      // The alpha test keeps the belly on pixels already painted, so it can't spill past the body.
      if (dx * dx + dy * dy <= 1.0f && alpha(img.at(x, y))) img.set(x, y, mix(c::kCream, h.light, 0.3f));
    }
  // Outlining waits until spines, body and belly are joined, so the ink follows the whole shape.
  // The eyes and mouth come later and bring their own ink.
  img = outlined(img, c::kInk);
  int ey = static_cast<int>(cy - ry * 0.25f);
  eye(img, 8, ey, 3, true);
  eye(img, 15, ey, 3, true);
  // Puckered mouth blowing.
  int my = static_cast<int>(cy + ry * 0.35f);
  fillDisc(img, 12.5f, my + 0.5f, 2.2f, c::kInk);
  fillDisc(img, 12.5f, my + 0.5f, 1.2f, c::kPink);
  return img;
}

// A positive wobble makes the bubble wider and lower, a negative one narrower and taller. It must
// stay between -1 and 1, or a radius would reach zero or turn negative.
Image bubble(float r, float wobble, bool creature) {
  Image img(16, 16);
  float cx = 8.0f, cy = 8.5f;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      float dx = (x + 0.5f - cx) / (r * (1.0f + wobble)), dy = (y + 0.5f - cy) / (r * (1.0f - wobble));
      float d = std::sqrt(dx * dx + dy * dy);
      // The outer 22 percent of the radius is a solid rim; the inside is see-through, with an
      // alpha of 110.
      if (d <= 1.0f && d > 0.78f)
        img.set(x, y, rgb(0x9ae6ff));
      else if (d <= 0.78f)
        img.set(x, y, rgba(0xc8f4ff, 110));
    }
  // The three-pixel glint would crowd the smallest bubble, so the radius 2 hatching frame goes
  // without.
  if (r > 3) {
    plot(img, static_cast<int>(cx - r * 0.45f), static_cast<int>(cy - r * 0.45f), c::kWhite);
    plot(img, static_cast<int>(cx - r * 0.45f) + 1, static_cast<int>(cy - r * 0.45f), c::kWhite);
    plot(img, static_cast<int>(cx - r * 0.45f), static_cast<int>(cy - r * 0.45f) + 1, c::kWhite);
  }
  if (creature) {
    fillDisc(img, cx, cy + 1.0f, 2.6f, c::kPink);
    plot(img, 7, 9, c::kInk);
    plot(img, 9, 9, c::kInk);
  }
  return outlined(img, rgb(0x3a7ab0));
}

// Spidfire: a fire spider; legs step in two pairs.
Image spidfire(const BossHue& h, int step) {
  Image img(24, 24);
  // Draws thigh and shin in ink, then both again one pixel lower in the shade colour, which leaves
  // the ink as an upper edge.
  auto leg = [&](int x0, int y0, int kx, int ky, int x1, int y1) {
    line(img, x0, y0, kx, ky, c::kInk);
    line(img, kx, ky, x1, y1, c::kInk);
    line(img, x0, y0 + 1, kx, ky + 1, h.shade);
    line(img, kx, ky + 1, x1, y1 + 1, h.shade);
  };
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 4; ++i) {
      // Neighbouring legs are in opposite phases and swap on each step. For the first leg, step 0
      // puts the knee at row 5 and the foot at 13; step 1 gives 7 and 11. Steps 0 and 2 share a
      // pose and differ only in the flame.
      int lift = ((i + step) % 2 == 0) ? -1 : 1;
      int y0 = 10 + i * 2;
      leg(12 + side * 4, y0, 12 + side * 8, y0 - 4 + i + lift, 12 + side * 11, y0 + 2 + i * 2 - lift);
    }
  // Body and head are painted over the legs, which hides where they join.
  shadedEllipse(img, 12, 14.5f, 7.0f, 6.5f, h);
  shadedEllipse(img, 12, 7.5f, 4.5f, 4.0f, {h.light, h.main, h.shade});
  img = outlined(img, c::kInk);
  // Four glowing eyes.
  for (int e : {9, 11, 13, 15}) plot(img, e - 1 + (e > 12 ? 0 : 1), e == 11 || e == 13 ? 6 : 7, c::kYellow);
  // A flame burning on its back.
  auto fire = fireFrames();
  // Added after the outline, so the flame gets no ink edge. fireFrames must return at least four
  // pictures for this index.
  Image flame = scaledInPlace(fire[static_cast<std::size_t>(step % 4)], 0.6f, 0.6f);
  blit(img, flame, 4, 5);
  return img;
}

// A shimmering shield, drawn over a boss.
std::vector<Image> forceField(std::uint32_t rim, std::uint32_t glow) {
  std::vector<Image> out;
  for (int f = 0; f < 4; ++f) {
    Image img(24, 24);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        float dx = x + 0.5f - 12, dy = y + 0.5f - 12;
        float r = std::sqrt(dx * dx + dy * dy);
        float a = std::atan2(dy, dx);
        if (r > 11.5f) continue;
        if (r > 10.3f) {
          // Six bright arcs run round the rim. Each frame moves the wave by a quarter of its
          // period, so after four frames the pattern meets its start and loops.
          bool bright = std::sin(a * 6.0f + f * 1.57f) > 0.3f;
          img.set(x, y, bright ? c::kWhite : rim);
        } else {
          float shimmer = 0.5f + 0.5f * std::sin(r * 0.9f - f * 1.57f);
          // Alpha sits in the lowest byte, so the one that came with glow is masked out and
          // replaced by 30 to 80. The subtracted phase makes the ripples travel outwards.
          img.set(x, y, (glow & 0xffffff00u) | static_cast<std::uint32_t>(30 + 50 * shimmer));
        }
      }
    out.push_back(img);
  }
  return out;
}

// ---- WrapMan: a bandaged wanderer with a coloured scarf ----

constexpr const char* kWrapDown = R"(
......KKKK...... ......KKKK...... ................
....KKWWWWKK.... ....KKWWWWKK.... ......KKKK......
...KWWwWWWWwK... ...KWWwWWWWwK... ....KKWWWWKK....
...KwWWWWwWWK... ...KwWWWWwWWK... ...KWWwWWWWwK...
..KWWKKKKKKWwK.. ..KWWKKKKKKWwK.. ...KwWWWWwWWK...
..KWKEEKKEEKwK.. ..KWKEEKKEEKwK.. ..KWWKKKKKKWwK..
..KWWKKKKKKWwK.. ..KWWKKKKKKWwK.. ..KWKEEKKEEKwK..
...KWWwWWWwwK... ...KWWwWWWwwK... ..KWWKKKKKKWwK..
...KKSSSSSSKK... ...KKSSSSSSKK... ...KWWwWWWwwK...
..KSSSSSSSSssK.. ..KSSSSSSSSssK.. ...KKSSSSSSKK...
.KWKSSWWSSsKwWK. .KWKSSWWSSsKwWK. ..KSSSSSSSSssK..
.KWKWWwWWWwKwWK. .KWKWWwWWWwKwWK. .KWKSSWWSSsKwWK.
.KwKWWWWwWWKwwK. .KwKWWWWwWWKwwK. .KwKWWwWWWwKwWK.
.KWKwWWWWWwKwWK. .KWKwWWWWWwKwWK. .KWKWWWWwWWKwwK.
.KwKWWWwWWWKwwK. .KwKWWWwWWWKwwK. .KwKwWWWWWwKwWK.
..KKWWWWWwwKKK.. ..KKWWWWWwwKKK.. ..KKWWWwWWWKKK..
...KWwWWWWwwK... ...KWwWWWWwwK... ...KWWWWWwwwK...
...KWWwWKWWwK... ...KWWwWKWWwK... ...KWwWWKWWwK...
...KWWWKKwWWK... ...KWWWKKwWwK... ...KWWWKKwWWK...
...KwWWK.KWwK... ...KwWWK.KKKK... ...KwWWK.KWwK...
...KWWwK.KWWK... ...KWWwK........ ...KWWwK.KWWK...
...KWWWK.KwwK... ...KKKKK........ ...KWWWK.KwwK...
..KKwwWK.KwwKK.. ................ ..KKwwWK.KwwKK..
..KKKKKK.KKKKK.. ................ ..KKKKKK.KKKKK..
)";

constexpr const char* kWrapRight = R"(
......KKKK...... ......KKKK...... ................
....KKWWWWKK.... ....KKWWWWKK.... ......KKKK......
...KWWwWWWWWK... ...KWWwWWWWWK... ....KKWWWWKK....
...KwWWWWwWWK... ...KwWWWWwWWK... ...KWWwWWWWWK...
..KWWWWWWKKKKK.. ..KWWWWWWKKKKK.. ...KwWWWWwWWK...
..KWWWWWKKEEK... ..KWWWWWKKEEK... ..KWWWWWWKKKKK..
..KWwWWWWKKKK... ..KWwWWWWKKKK... ..KWWWWWKKEEK...
...KWWWwWWwK.... ...KWWWwWWwK.... ..KWwWWWWKKKK...
...KKSSSSSSKK... ...KKSSSSSSKK... ...KWWWwWWwK....
.SSSSSSSSSSssK.. ..SSSSSSSSSssK.. ...KKSSSSSSKK...
KSsKKSWWSSsKK... .KSSKSWWSSsKK... .SSSSSSSSSSssK..
.KKKWWwWWWWwK... ..KKWWwWWWWwK... KSsKKSWWSSsKK...
...KWWWKwWWwK... ...KWWWKwWWwK... .KKKWWwWWWWwK...
...KwWWKWWWwK... ...KwWWKWWWwK... ...KWWWKwWWwK...
...KWWWKWwWwK... ...KWWWKWwWwK... ...KwWWKWWWwK...
...KWwWWKKWwK... ...KWwWWKKWwK... ...KWWWKWwWwK...
...KKWWWWWwKK... ...KKWWWWWwKK... ...KKWWWWWwKK...
....KWWwWWwK.... ...KWWwKWWwK.... ....KWWwWWwK....
....KWWKWWwK.... ..KWWwK.KWWwK... ....KWWKWWwK....
....KwWKWwWK.... .KWwWK...KwWK... ....KwWKWwWK....
....KWWKWWwK.... .KWWK....KWWK... ....KWWKWWwK....
....KWwKWWWK.... KwWK.....KWwK... ....KWwKWWWK....
...KKwwKKwwKK... KKKK.....KKKKK.. ...KKwwKKwwKK...
...KKKKKKKKKK... ................ ...KKKKKKKKKK...
)";

// Takes hue 0 to 3, like arionPalette. The bandages are blended with the boss colour as well, so
// the hue shows on the whole figure and not just on the scarf.
Palette wrapPalette(int hue) {
  const BossHue& h = kHues[hue];
  return Palette("Boss/WrapMan/" + std::string(kBossColours[static_cast<std::size_t>(hue)]),
                 {{'K', c::kInk},
                  {'W', mix(rgb(0xeee2c4), h.light, 0.35f)},
                  {'w', mix(rgb(0xc8b48e), h.main, 0.35f)},
                  {'E', h.light},
                  {'S', h.main},
                  {'s', h.shade}});
}

void drawWrapMan(ArtBook& book) {
  const std::string p = "Sprites/Bosses/WrapMan/";
  Image front;
  for (int hue = 0; hue < 5; ++hue) {
    Palette pal = wrapPalette(hue == 4 ? 0 : hue);
    auto down = drawSheet(pal.name() + "/Down", pal, kWrapDown, 16, 24);
    auto right = drawSheet(pal.name() + "/Right", pal, kWrapRight, 16, 24);
    // From behind the face is bandages too.
    Palette backPal = pal.with(pal.name() + "/Back", {{'E', rgb(0xeee2c4)}});
    auto up = drawSheet(pal.name() + "/Up", backPal, kWrapDown, 16, 24);
    std::vector<Image> left;
    for (const auto& f : right) left.push_back(mirrored(f));
    auto flash = [&](std::vector<Image>& v) {
      if (hue == 4)
        for (auto& f : v) f = silhouette(f, c::kWhite);
    };
    flash(down), flash(right), flash(up), flash(left);
    const std::string col(kBossColours[static_cast<std::size_t>(hue)]);
    book.addFrames(p + col + "/Walk/Up", up);
    book.addFrames(p + col + "/Walk/Right", right);
    book.addFrames(p + col + "/Walk/Down", down);
    book.addFrames(p + col + "/Walk/Left", left);
    // Kept past the loop for the teleport and death frames. It has to come from a coloured pass,
    // as the fifth one has whitened down by now.
    if (hue == 0) front = down[0];
  }
  // Vanishing: it spins, thins to a ribbon and is gone.
  auto sparkle = sparkleFrames();
  std::vector<Image> tele{front,
                          mirrored(front),
                          scaledInPlace(front, 0.6f, 1.0f),
                          faded(scaledInPlace(front, 0.3f, 1.05f), 0.7f),
                          Image(16, 24),
                          Image(16, 24)};
  // Row 4 centres a 16-pixel sparkle in the 24 rows. The first lands on the fading ribbon, the
  // second on an empty frame, so the glitter outlasts the figure.
  blit(tele[3], sparkle[1], 0, 4);
  blit(tele[4], sparkle[2], 0, 4);
  tele[5] = Image(16, 24);
  book.addFrames(p + "Teleport", tele);
  book.addFrames(p + "Death", bossDeath(front, 6));
}

// ---- Fire cross: a cell of flame that flares up from a scorched ring, burns and dies down ----

Image scorchRing(int f, std::uint32_t glow) {
  Image img(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The ring is a flat ellipse near the cell's floor, 7 wide and 3 high from its centre at (8,
      // 12.5), which makes it look as if it lies on the ground.
      float dx = (x + 0.5f - 8) / 7.0f, dy = (y + 0.5f - 12.5f) / 3.0f;
      float d = std::sqrt(dx * dx + dy * dy);
      if (d > 1.0f) continue;
      // Glowing pixels appear only in the outer band. The frame number feeds grain, so the glowing
      // spots change from frame to frame.
      bool hot = d > 0.6f && grain(x, y, f) > 0.35f;
      img.set(x, y, hot ? glow : rgba(0x2a1010, 150));
    }
  return img;
}

std::vector<Image> fireCross(bool dark) {
  auto fire = fireFrames();
  const std::uint32_t glow = dark ? c::kLilac : c::kEmber;
  std::vector<Image> out;
  // The flame is drawn over its ring, and f picks the ring's grain; the frames below use 0 to 11
  // in turn, so none repeats.
  auto cell = [&](const Image& flame, int f) {
    Image img = scorchRing(f, glow);
    blit(img, flame, 0, 0);
    return img;
  };
  Image spark = scorchRing(0, glow);
  plot(spark, 6, 9, c::kYellow);
  plot(spark, 10, 8, c::kCream);
  plot(spark, 8, 6, c::kYellow);
  out.push_back(spark);
  // A shrunken flame is moved down so that it stays near the ring; the smaller the scale, the
  // larger the shift: 4 at half size, 2 at 0.8.
  out.push_back(cell(shifted(scaledInPlace(fire[0], 0.5f, 0.5f), 0, 4), 1));
  out.push_back(cell(shifted(scaledInPlace(fire[1], 0.8f, 0.8f), 0, 2), 2));
  // Seven frames at full size, cycling through four fire pictures. The last uses picture 1, so the
  // dying flame below goes on with picture 2; the whole burn comes to twelve frames.
  for (int f = 3; f < 10; ++f) out.push_back(cell(fire[static_cast<std::size_t>(f % 4)], f));
  out.push_back(cell(faded(shifted(scaledInPlace(fire[2], 0.6f, 0.55f), 0, 4), 0.8f), 10));
  Image embers = faded(scorchRing(11, glow), 0.6f);
  plot(embers, 5, 11, c::kLava);
  plot(embers, 9, 12, c::kOrange);
  plot(embers, 11, 10, c::kLava);
  out.push_back(embers);
  // Tinting comes last, so it also covers the sparks and embers, which are plotted in the same
  // warm colours for both kinds.
  if (dark)
    for (auto& f : out) f = tinted(f, c::kPurple, 0.55f);
  return out;
}

}  // namespace

// drawBosses doesn't include these frames, so a caller that wants every boss has to call both
// functions.
void drawArion(ArtBook& book) { drawArionParts(book); }

void drawBosses(ArtBook& book) {
  const std::string b = "Sprites/Bosses/";
  for (int hue = 0; hue < 5; ++hue) {
    const BossHue& h = kHues[hue == 4 ? 0 : hue];
    const std::string col(kBossColours[static_cast<std::size_t>(hue)]);
    // The bounce runs rest, squashed, rest, then a slightly stretched hop two pixels up; the rest
    // pose between them softens the change.
    std::vector<Image> bab{baburuzu(h, 1.0f, 0), baburuzu(h, 0.88f, 0), baburuzu(h, 1.0f, 0),
                           baburuzu(h, 1.04f, 2)};
    std::vector<Image> spi{spidfire(h, 0), spidfire(h, 1), spidfire(h, 2), spidfire(h, 3)};
    if (hue == 4) {
      for (auto& f : bab) f = silhouette(f, c::kWhite);
      for (auto& f : spi) f = silhouette(f, c::kWhite);
    }
    book.addFrames(b + "Baburuzu/" + col + "/Walk", bab);
    book.addFrames(b + "Spidfire/" + col + "/Walk", spi);
    if (hue == 0) {
      book.addFrames(b + "Baburuzu/Death", bossDeath(bab[0], 6));
      book.addFrames(b + "Spidfire/Death", bossDeath(spi[0], 6));
    }
  }
  // The bubble grows from radius 2 to 6, with the creature showing from the third frame. The last
  // radius matches the Walk frames, so hatching runs into them without a jump in size.
  book.addFrames(b + "Baburuzu/Bubble/Hatch", {bubble(2.0f, 0, false), bubble(3.5f, 0.05f, false),
                                               bubble(5.0f, -0.05f, true), bubble(6.0f, 0.0f, true)});
  book.addFrames(b + "Baburuzu/Bubble/Walk", {bubble(6.0f, 0.06f, true), bubble(6.0f, -0.06f, true)});
  {
    // Popping: a ring that breaks into droplets.
    std::vector<Image> pop;
    // One pixel larger than the walking bubble and without the creature, so the burst seems to
    // spread outwards after the white flash.
    Image ring = bubble(7.0f, 0, false);
    pop.push_back(silhouette(bubble(6.0f, 0, true), c::kWhite));
    pop.push_back(dissolved(ring, 0.4f, 2));
    Image drops(16, 16);
    for (int i = 0; i < 8; ++i) {
      float a = i * 0.785f;
      // Eight droplets, 45 degrees apart. The centre is 7.5 because each is a 2x2 block placed by
      // its corner: the rightmost covers columns 13 and 14, the leftmost 1 and 2, which balances
      // about 8.
      int dx = static_cast<int>(7.5f + std::cos(a) * 6.0f), dy = static_cast<int>(7.5f + std::sin(a) * 6.0f);
      fillRect(drops, dx, dy, 2, 2, rgb(0x9ae6ff));
      plot(drops, dx, dy, c::kWhite);
    }
    pop.push_back(drops);
    pop.push_back(Image(16, 16));
    book.addFrames(b + "Baburuzu/Bubble/Death", pop);
  }
  book.addFrames(b + "Spidfire/ForceField", forceField(c::kOrange, rgb(0xffb23a)));
  book.addFrames(b + "FireCross/Burn", fireCross(false));
  book.addFrames(b + "FireCross/Dark", fireCross(true));
  drawWrapMan(book);
}

// Hands the frames back instead of adding them to a book, so naming and storing them is up to the
// caller.
std::vector<Image> bossForceField() { return forceField(c::kLilac, rgb(0x9a5ae6)); }

}  // namespace game::content
