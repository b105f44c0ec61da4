// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <string>
#include <vector>

#include "game/content/art/ArtParts.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/art/BossArt.h"
#include "game/content/art/Colours.h"
#include "game/content/art/DetonautArt.h"
#include "game/content/art/EffectArt.h"
#include "game/content/art/ImageOps.h"
#include "game/content/art/PixelGrid.h"

namespace game::content {
namespace {

using engine::Image;
namespace c = colours;

// The rival detonauts: the heroes' suit with a smoked visor, red eyes and dark trim.
DetonautLook evilLook(std::string_view type) {
  // Changes the default hero's palette in two steps: first the visor, eyes, trim and lamps that
  // the rivals share, then the three suit colours of the requested type. Characters not named in
  // either step keep the hero's values.
  Palette base = heroLook("DEFAULT1")
                     .palette.with("Boss/EvilDetonaut", {{'V', rgb(0x140a18)},
                                                         {'v', rgb(0x2a1430)},
                                                         {'H', rgb(0xff9a9a)},
                                                         {'E', rgb(0xff3a3a)},
                                                         {'A', rgb(0x2a2a38)},
                                                         {'a', rgb(0x18181f)},
                                                         {'B', rgb(0x18181f)},
                                                         {'L', c::kRed},
                                                         {'l', c::kCrimson},
                                                         {'D', c::kRed}});
  // The three steps of a suit go to the palette characters W, w and s.
  struct Suit {
    std::string_view name;
    std::uint32_t w, shade, dark;
  };
  const Suit suits[] = {
      {"BlueDetonaut", c::kBlue, c::kNavy, c::kDeepBlue},
      {"RedDetonaut", c::kRed, c::kCrimson, c::kMaroon},
      {"GreenDetonaut", c::kGreen, c::kForest, c::kPine},
      {"YellowDetonaut", c::kYellow, c::kGold, c::kOchre},
      {"WhiteDetonaut", c::kSnow, c::kCloud, c::kSteel},
      {"BlackDetonaut", rgb(0x3a3a4e), rgb(0x2a2a3a), rgb(0x1c1c28)},
  };
  for (const auto& s : suits)
    if (s.name == type) {
      Palette p =
          base.with("Boss/EvilDetonaut/" + std::string(type), {{'W', s.w}, {'w', s.shade}, {'s', s.dark}});
      // The shared trim is nearly as dark as this suit and would be lost on it, so gloves, boots,
      // belt and chest light turn violet. The palette keeps its name.
      if (type == "BlackDetonaut")
        p = p.with(p.name(), {{'A', c::kViolet}, {'a', c::kPlum}, {'B', c::kPurple}, {'D', c::kLilac}});
      return {p, false};
    }
  throw ArtError("no detonaut type named '" + std::string(type) + "'");
}

// A body of fire with two white-hot eyes.
std::vector<Image> fireSpirit() {
  // Stacks two flames: a full one from row 8 as the body and a smaller one higher up as the head.
  // The head runs two frames ahead, so body frame 3 goes with head frame (3 + 2) % 4 = 1 and the
  // two do not flicker in step.
  auto fire = fireFrames();
  std::vector<Image> out;
  for (int f = 0; f < 4; ++f) {
    Image img(16, 24);
    blit(img, fire[static_cast<std::size_t>(f)], 0, 8);
    blit(img, scaledInPlace(fire[static_cast<std::size_t>((f + 2) % 4)], 0.8f, 0.8f), 0, 1);
    // Each eye is a 2x3 block of ink with one white pixel in its upper left corner, plotted
    // afterwards so that it stays visible. On odd frames both eyes sit one row higher.
    fillRect(img, 5, 12 - (f % 2), 2, 3, c::kInk);
    fillRect(img, 9, 12 - (f % 2), 2, 3, c::kInk);
    plot(img, 5, 12 - (f % 2), c::kWhite);
    plot(img, 9, 12 - (f % 2), c::kWhite);
    out.push_back(img);
  }
  return out;
}

// The rival's suit colours, for the trim its fire spirit keeps.
std::uint32_t suitColour(std::string_view type) {
  // These must be kept in step with the light suit colours in evilLook. The black rival takes the
  // final return, the purple of its belt, as its own suit is too dark to show in a fire.
  if (type == "BlueDetonaut") return c::kBlue;
  if (type == "RedDetonaut") return c::kRed;
  if (type == "GreenDetonaut") return c::kGreen;
  if (type == "YellowDetonaut") return c::kYellow;
  if (type == "WhiteDetonaut") return c::kSnow;
  return c::kPurple;
}

// Tongues of flame licking up from every column's top edge; taller in the middle.
void flameCrown(Image& img, int frame) {
  // Flames are drawn on an empty canvas of the same size and the body is laid over them at the
  // end, so the outline is read from the untouched picture and the body stays in front.
  Image over(img.width, img.height);
  for (int x = 0; x < img.width; ++x) {
    // Finds the first visible pixel from above in this column; a column without one grows no
    // flame.
    int top = -1;
    for (int y = 0; y < img.height; ++y)
      if (alpha(img.at(x, y))) {
        top = y;
        break;
      }
    if (top < 0) continue;
    // Runs from near 0 at the sides to near 1 in the centre: in a 16-pixel image column 0 gives
    // 0.0625 and column 7 gives 0.9375.
    const float middle = 1.0f - std::abs(x + 0.5f - img.width / 2.0f) / (img.width / 2.0f);
    // Before the grain is added, the edge column comes to about 1.2 and the centre to about 3.8.
    // The grain makes neighbouring columns uneven and takes the frame number, so the tongues
    // change from frame to frame.
    const int h = static_cast<int>(1.0f + middle * 3.0f + grain(x, frame, 17) * 3.0f);
    for (int k = 1; k <= h && top - k >= 0; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(h + 1);
      // The colour cools with the distance from the body. For h = 4 the steps are 0.2, 0.4, 0.6
      // and 0.8, giving yellow, orange, orange and lava.
      over.set(x, top - k, t < 0.35f ? c::kYellow : t < 0.7f ? c::kOrange : c::kLava);
    }
  }
  blit(over, img, 0, 0);
  img = over;
}

// The fire spirit: the rival's own shape burning white-hot inside, its trim still in its
// suit's colour, flames rising off its head and shoulders. Told from the flame creatures at
// a glance: it keeps the detonaut's figure.
std::vector<Image> fireSpiritOf(std::string_view type) {
  // Recolours the rival's palette as fire, with only the accent in its suit colour, then takes the
  // downward walk and adds flames to each of its four frames.
  const std::uint32_t trim = suitColour(type);
  Palette fire = evilLook(type).palette.with("Boss/EvilDetonaut/" + std::string(type) + "/Spirit",
                                             {{'K', c::kMaroon},
                                              {'W', c::kCream},
                                              {'w', c::kYellow},
                                              {'s', c::kOrange},
                                              {'A', trim},
                                              {'a', shade(trim, 0.7f)},
                                              {'B', c::kLava},
                                              {'L', c::kWhite},
                                              {'l', c::kCream},
                                              {'D', c::kWhite},
                                              {'V', c::kInk},
                                              {'v', c::kMaroon},
                                              {'H', c::kOrange},
                                              {'E', c::kWhite}});
  // A temporary book lets addDetonaut build the walk without putting the spirit's unused kick,
  // death and portal into the real one.
  ArtBook scratch;
  addDetonaut(scratch, "spirit", {fire, false});
  auto walk = scratch.frames("spirit/Walk/Down");
  std::vector<Image> out;
  for (int f = 0; f < 4; ++f) {
    // A pixel is cleared when its grain is below a limit that grows with depth, from 0.15 in row
    // 18 to 0.9 in row 23, so the legs thin out towards the ground. The frame number in the grain
    // moves the holes about.
    Image img = walk[static_cast<std::size_t>(f)];
    // The lower body wavers into flame instead of standing on legs.
    for (int y = 18; y < 24; ++y)
      for (int x = 0; x < 16; ++x)
        if (alpha(img.at(x, y)) && grain(x, y, f) < (y - 17) * 0.15f) img.set(x, y, 0u);
    flameCrown(img, f);
    out.push_back(img);
  }
  return out;
}

// Turning into fire: the body reddens, flames climb it, then the spirit stands there.
std::vector<Image> spiritRise(std::string_view type, const std::vector<Image>& spirit) {
  // Expects at least two spirit frames. The first is blended in at 0.7 strength before the end,
  // and the second closes the rise, so that the last picture is the finished spirit.
  Image body = detonautFront(evilLook(type));
  std::vector<Image> rise;
  rise.push_back(tinted(body, c::kLava, 0.35f));
  Image half = tinted(body, c::kOrange, 0.6f);
  flameCrown(half, 1);
  rise.push_back(half);
  Image most = tinted(body, c::kYellow, 0.7f);
  blit(most, faded(spirit[0], 0.7f), 0, 0);
  flameCrown(most, 2);
  rise.push_back(most);
  rise.push_back(spirit[1]);
  return rise;
}

// Round fireball, and its burst when it hits something.
std::vector<Image> fireBall(bool burst) {
  std::vector<Image> out;
  // From the cool rim to the hot centre; the band number computed below is the index.
  const std::uint32_t bands[] = {c::kCrimson, c::kLava, c::kOrange, c::kYellow, c::kCream, c::kWhite};
  for (int f = 0; f < (burst ? 4 : 2); ++f) {
    Image img(16, 16);
    // In flight the ball pulses between radius 5.5 and 6; a burst grows through 5, 7, 9 and 11.
    float r = burst ? 5.0f + f * 2.0f : 5.5f + f * 0.5f;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        float dx = x + 0.5f - 8, dy = y + 0.5f - 8;
        // Distance from the middle of the image to the pixel's centre, roughened by grain so the
        // edge is not a clean circle. The burst shifts the grain by 10 to get a different pattern
        // from the ball in flight.
        float d = std::sqrt(dx * dx + dy * dy) + 0.8f * grain(x, y, f + (burst ? 10 : 0));
        if (d > r) continue;
        // Splits the radius into six bands. Halfway out gives 3, yellow; burst frame 2 lowers that
        // to 1, lava. Each burst frame thus cools by a step, and bands that fall below 0 stay
        // transparent, eating the ball away from its rim. Exactly at the centre the result would
        // be 6, so the index is capped at 5.
        int band = static_cast<int>((1.0f - d / r) * 6.0f);
        if (burst) band -= f;
        if (band < 0) continue;
        img.set(x, y, bands[std::min(band, 5)]);
      }
    // The last burst frame is left empty so the fire is gone when the animation ends; the ones
    // before it dissolve by 0, 0.2 and 0.4.
    if (burst && f == 3)
      img = Image(16, 16);
    else if (burst)
      img = dissolved(img, 0.2f * f, f);
    out.push_back(img);
  }
  return out;
}

}  // namespace

// Fills the book in three groups: a full body set with its own rise and spirit for each rival
// type, then the fire spirit and fireball that belong to no single type, and last the caped boss
// under a separate path.
void drawDetonautBosses(ArtBook& book) {
  const std::string e = "Sprites/Bosses/EvilDetonaut/";
  for (auto type : kDetonautTypes) {
    addDetonaut(book, e + std::string(type), evilLook(type));
    // Made before the rise, because the rise blends into these same frames and must end on one of
    // them.
    auto own = fireSpiritOf(type);
    book.addFrames(e + std::string(type) + "/Rise", spiritRise(type, own));
    book.addFrames(e + std::string(type) + "/Spirit", own);
  }

  auto spirit = fireSpirit();
  book.addFrames(e + "FireSpirit/Walk", spirit);
  // Turning into fire: the body reddens, flames climb it, then only fire is left.
  Image body = detonautFront(evilLook("RedDetonaut"));
  std::vector<Image> rise;
  rise.push_back(tinted(body, c::kLava, 0.35f));
  Image half = tinted(body, c::kOrange, 0.6f);
  // The flame is laid 6 rows lower and faded, so the fire seems to start at the feet; the next
  // frame has it in full strength at its proper height.
  blit(half, faded(spirit[0], 0.6f), 0, 6);
  rise.push_back(half);
  // Only a half-transparent yellow outline of the body is left behind the flame.
  Image most = faded(silhouette(body, c::kYellow), 0.5f);
  blit(most, spirit[1], 0, 0);
  rise.push_back(most);
  rise.push_back(spirit[2]);
  book.addFrames(e + "FireSpirit/Rise", rise);
  book.addFrames(e + "FireBall/Fly", fireBall(false));
  book.addFrames(e + "FireBall/Burst", fireBall(true));

  // The black detonaut himself wears a cape, lined crimson.
  const std::string b = "Sprites/Bosses/BlackDetonaut";
  DetonautLook black = evilLook("BlackDetonaut");
  black.palette = black.palette.with("Boss/BlackDetonaut", {{'C', c::kCrimson}, {'c', c::kMaroon}});
  // Without this flag the cape colours just added would go unused, since evilLook returns looks
  // without a cape.
  black.caped = true;
  addDetonaut(book, b, black);
  Image front = detonautFront(black);
  auto sparkle = sparkleFrames();
  // The body turns violet, breaks up and leaves two blank frames. The first three keep its
  // details, while the fourth is a mostly dissolved flat shape.
  std::vector<Image> tele{front,
                          tinted(front, c::kPurple, 0.4f),
                          dissolved(tinted(front, c::kLilac, 0.6f), 0.4f, 3),
                          dissolved(silhouette(front, c::kLilac), 0.75f, 4),
                          Image(16, 24),
                          Image(16, 24)};
  // The sparkle outlasts the body: it covers the last remains in frame 3 and stands alone in frame
  // 4. Frame 5 stays empty, so the boss is fully gone at the end.
  blit(tele[3], sparkle[1], 0, 4);
  blit(tele[4], sparkle[2], 0, 4);
  book.addFrames(b + "/Teleport", tele);
  // These frames are 24x24, wider than the 16x24 body, so that the shield can surround it.
  book.addFrames(b + "/ForceField", bossForceField());
}

}  // namespace game::content
