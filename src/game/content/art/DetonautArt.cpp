// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/DetonautArt.h"

#include <stdexcept>

#include "game/content/art/Colours.h"
#include "game/content/art/EffectArt.h"
#include "game/content/art/ImageOps.h"
#include "game/content/art/PixelGrid.h"

namespace game::content {
namespace {

using engine::Image;
namespace c = colours;

// Upper body (helmet, arms, torso) seen from the front, the back and the right.
constexpr const char* kTopDown = R"(
.....KKKKKK.....
...KKWWWWWWKK...
..KWWWWLLWWWwK..
.KWWWWLllLWWWwK.
.KWWWWWWWWWWwwK.
KWWKKKKKKKKKKwwK
KWKVVVVVVVVHHKwK
KWKVEEVVVVEEHKwK
KWKVEEVVVVEEVKwK
KwwKvVVVVVVvKwsK
.KwwKKKKKKKKwsK.
..KKwwwwwwssKK..
..KKKKAAAAKKKK..
.KWWKWWWWWWKwwK.
.KWWKWWDDWwKwsK.
.KAAKWWWWwwKaaK.
.KAAKBBLLBBKaaK.
..KKKwwwwssKKK..
)";

// The same 16x18 frame as the front view, so compose can swap one for the other. The helmet's back
// has no visor, glint or eyes, and the accent colour shows on the air tank.
constexpr const char* kTopUp = R"(
.....KKKKKK.....
...KKWWWWWWKK...
..KWWWWWWWWWwK..
.KWWWWWWWWWWWwK.
.KWWWWWWWWWWwwK.
KWWWWWWWWWWWwwwK
KWWWWWWWWWWWwwwK
KWWWWWWWWWWwwwwK
KwWWWWWWWWwwwwsK
KwwWWWWWWwwwwssK
.KwwwwwwwwwwssK.
..KKsssssssKKK..
..KKKKAAAAKKKK..
.KWWKWKKKKWKwwK.
.KWWKKWwWsKKwsK.
.KAAKKWwWsKKaaK.
.KAAKBKKKKBKaaK.
..KKKwwwwssKKK..
)";

// The only side view drawn; frames facing left are mirrored copies of those built from it.
constexpr const char* kTopRight = R"(
....KKKKKK......
..KKWWWWWWKK....
.KWWWWWWWLLWK...
.KWWWWWWLllLwK..
KWWWWWWWWWWWwwK.
KWWWWWKKKKKKKKwK
KWWWWKVVVVVVHHKK
KWWWWKVVVVVEEHVK
KWwWWKVVVVVEEVVK
KwwwwwKvVVVVVVvK
.KwwwwwKKKKKKKK.
..KKwwwwwssKKK..
...KKKAAAAKKK...
...KWWKWWKWwK...
...KWWKWWKwwK...
...KWwKAAKwsK...
...KBBKAAKBBK...
...KwsKKKKssK...
)";

// Legs: stand, left step, right step (front and back views alike).
constexpr const char* kLegsFront = R"(
....KWWKKwsK.... ....KWWKKwsK.... ....KWWKKwsK....
....KWWKKwsK.... ...KAAAKKwsK.... ....KWWKKaaaK...
...KAAAKKaaaK... ...KAAAKKaaaK... ...KAAAKKaaaK...
...KAAAKKaaaK... ...KKKKKKaaaK... ...KAAAKKKKKK...
...KaaaKKaaaK... ........KaaaK... ...KaaaK........
...KKKKKKKKKK... ........KKKKK... ...KKKKK........
)";

// Side legs: stand, stride, stride with the far leg forward, kick wind-up, kick.
constexpr const char* kLegsSide = R"(
.....KWWwK...... ....KWWKKwK..... ....KwwKKWK..... .....KWWwK...... .....KWWwKKKK...
.....KWWwK...... ...KWWK.KwwK.... ...KwwK.KWWK.... ....KWWKwK...... .....KWWwwwAAK..
.....KAAAaK..... ..KAAAK..KAAK... ..KaaaK..KAAK... ..KKAAKKAaK..... .....KAAKKKAAAK.
.....KAAAaaK.... .KAAAaK..KAAaK.. .KaaaaK..KAAAK.. .KAAAK.KAAaK.... .....KAAaK.KKKK.
.....KaaaaaK.... .KaaaaK..KaaaK.. .KaaaaK..KaaaK.. .KKKK..KaaaaK... .....KaaaaK.....
.....KKKKKKK.... .KKKKKK..KKKKK.. .KKKKKK..KKKKK.. .......KKKKKK... .....KKKKKK.....
)";

// Capes, 16x24: behind the body from the front and the side, over it from the back.
constexpr const char* kCapes = R"(
................ ................ ................
................ ................ ................
................ ................ ................
................ ................ ................
................ ................ ................
................ ................ ................
................ ................ ................
................ ................ ................
................ ................ ................
................ ................ ................
................ ................ ................
................ ................ ................
..KCCCCCCCCCcK.. ..KKCCCCCCCCKK.. ...KK...........
.KCCCCCCCCCCccK. .KCCCCCCCCCCccK. ..KCCK..........
.KCCCCCCCCCCccK. .KCCCCCcCCCCccK. ..KCCK..........
KCCCCCCCCCCCcccK KCCCCCCcCCCCcccK .KCCCK..........
KCCCCCCCCCCCcccK KCCCCCCcCCCcccKK .KCCcK..........
KCCCK......KcccK KCCcCCCcCCCcccK. KCCCcK..........
KCCK........KccK KCCcCCCCcCCcccK. KCCccK..........
KCCK........KccK KCCcCCCCcCCcccK. KCcccK..........
KCK..........KcK KCCKCCcKCCKcKcK. KCcccK..........
KKK..........KKK KKK.KKKKKK.KKKK. KKccKK..........
................ ................ .KKK............
................ ................ ................
)";

// The visor of a hit hero: eyes turned to crosses.
constexpr const char* kHurtVisor = R"(
VEVVVVVVEV
VVEVVVVEVV
VEVEVVEVEV
)";

// Left is absent because addDetonaut mirrors the finished right-facing frames.
enum class Facing { Down, Up, Right };

// The cut-up pieces of one look, already coloured. Indices follow the sheets: front legs are
// stand, left step, right step; side legs are stand, two strides, wind-up, kick; capes are front,
// back, side. An empty capes list is how compose knows that the look has no cape.
struct Parts {
  Image topDown, topUp, topRight;
  std::vector<Image> legsFront, legsSide, capes;
  Image hurtVisor;
};

// Renders every grid once with the look's palette, naming each piece after the palette, such as
// "Hero/DEFAULT1/Down". The sizes passed must match the text grids above: 18 rows of upper body
// and 6 of legs make the 24 rows of a frame.
Parts drawParts(const DetonautLook& look) {
  const Palette& p = look.palette;
  const std::string n = p.name();
  Parts parts;
  parts.topDown = drawGrid(n + "/Down", p, kTopDown, 16, 18);
  parts.topUp = drawGrid(n + "/Up", p, kTopUp, 16, 18);
  parts.topRight = drawGrid(n + "/Right", p, kTopRight, 16, 18);
  parts.legsFront = drawSheet(n + "/LegsFront", p, kLegsFront, 16, 6);
  parts.legsSide = drawSheet(n + "/LegsSide", p, kLegsSide, 16, 6);
  // The cape sheet is the only one that uses C and c, and it is skipped for a look without a cape.
  if (look.caped) parts.capes = drawSheet(n + "/Capes", p, kCapes, 16, 24);
  // The patch is just the inside of the visor, 10x3, and is laid over a finished front frame
  // later.
  parts.hurtVisor = drawGrid(n + "/HurtVisor", p, kHurtVisor, 10, 3);
  return parts;
}

// Stacks the layers of one 16x24 frame. bob moves the upper body and cape down by that many rows
// while the legs stay put, so the feet keep touching the ground as the body dips in a step.
Image compose(const Parts& parts, Facing facing, const Image& legs, int bob) {
  Image out(16, 24);
  const Image& top = facing == Facing::Down ? parts.topDown
                     : facing == Facing::Up ? parts.topUp
                                            : parts.topRight;
  bool caped = !parts.capes.empty();
  // Matches the order of the cape sheet: front, back, side.
  int capeIndex = facing == Facing::Down ? 0 : facing == Facing::Up ? 1 : 2;
  // Seen from the front or side the cape hangs behind the hero, so it goes down before legs and
  // body.
  if (caped && facing != Facing::Up)
    blit(out, shifted(parts.capes[static_cast<std::size_t>(capeIndex)], 0, bob), 0, 0);
  // The legs come before the upper body: with a bob of 1 the torso reaches into row 18 and must
  // cover the top of the legs.
  blit(out, legs, 0, 18);
  blit(out, top, 0, bob);
  // From behind, the cape is nearest to the viewer and is painted over everything else.
  if (caped && facing == Facing::Up) blit(out, shifted(parts.capes[1], 0, bob), 0, 0);
  return out;
}

// A squashed copy standing on the bottom row.
Image squashed(const Image& img, float sx, float sy) {
  // Scaling can lift the feet off the ground, so the lowest row with a visible pixel is found and
  // the picture is moved down to the last row. If that row is 20 in a 24-row image, the shift is
  // 3. A fully transparent result has no such row and is returned as it is.
  Image s = scaledInPlace(img, sx, sy);
  int bottom = -1;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (alpha(s.at(x, y))) bottom = y;
  return bottom < 0 ? s : shifted(s, 0, s.height - 1 - bottom);
}

}  // namespace

// Gives the same picture as the first frame of the downward walk. All parts are drawn anew on each
// call, so keep the result if it is needed more than once.
Image detonautFront(const DetonautLook& look) {
  Parts parts = drawParts(look);
  return compose(parts, Facing::Down, parts.legsFront[0], 0);
}

// Draws the parts once, composes the walk frames from them, and derives everything else from
// those: idle reuses the first walk frame, while death and portal scale, tint and dissolve them.
void addDetonaut(ArtBook& book, const std::string& prefix, const DetonautLook& look) {
  Parts parts = drawParts(look);
  const auto& lf = parts.legsFront;
  const auto& ls = parts.legsSide;

  // A walk is stand, step, stand, other step, and the body dips by one row on both steps.
  std::vector<Image> down{compose(parts, Facing::Down, lf[0], 0), compose(parts, Facing::Down, lf[1], 1),
                          compose(parts, Facing::Down, lf[0], 0), compose(parts, Facing::Down, lf[2], 1)};
  // Seen from behind, left and right swap sides, so the shared front legs are used in the opposite
  // order: step 2 first, then step 1.
  std::vector<Image> up{compose(parts, Facing::Up, lf[0], 0), compose(parts, Facing::Up, lf[2], 1),
                        compose(parts, Facing::Up, lf[0], 0), compose(parts, Facing::Up, lf[1], 1)};
  std::vector<Image> right{compose(parts, Facing::Right, ls[0], 0), compose(parts, Facing::Right, ls[1], 1),
                           compose(parts, Facing::Right, ls[0], 0), compose(parts, Facing::Right, ls[2], 1)};
  std::vector<Image> left;
  for (const auto& f : right) left.push_back(mirrored(f));

  book.add(prefix + "/Idle/Up/0", up[0]);
  book.add(prefix + "/Idle/Right/0", right[0]);
  book.add(prefix + "/Idle/Down/0", down[0]);
  book.add(prefix + "/Idle/Left/0", left[0]);
  book.addFrames(prefix + "/Walk/Up", up);
  book.addFrames(prefix + "/Walk/Right", right);
  book.addFrames(prefix + "/Walk/Down", down);
  book.addFrames(prefix + "/Walk/Left", left);

  // Side legs 3 and 4 are the wind-up and the kick itself; the upper body does not dip in either.
  std::vector<Image> kick{compose(parts, Facing::Right, ls[3], 0), compose(parts, Facing::Right, ls[4], 0)};
  book.addFrames(prefix + "/Kick/Right", kick);
  book.addFrames(prefix + "/Kick/Left", {mirrored(kick[0]), mirrored(kick[1])});

  // Death: the hit (crossed eyes), a flash, a squash, then a puff of smoke.
  Image hurt = down[0];
  // Column 3, row 6 is the top left corner of the visor's inside in the front view. The patch
  // covers rows 6 to 8, which hold the eyes and the glint, and leaves the helmet rim alone.
  blit(hurt, parts.hurtVisor, 3, 6);
  const auto& smoke = smokePuff();
  // Works on a copy of the body and lays the smoke from row 8 downwards, so it gathers around the
  // lower part of the frame.
  auto puffOver = [&](const Image& base, std::size_t frame) {
    Image out = base;
    blit(out, smoke[frame], 0, 8);
    return out;
  };
  // Each squash is wider and flatter than the one before, from 0.85 of the height to 0.55 and
  // 0.35. From the fourth frame smoke hides the change, and the empty last frame makes sure that
  // nothing of the hero is left when the animation ends.
  std::vector<Image> death{hurt,
                           silhouette(hurt, c::kWhite),
                           squashed(hurt, 1.15f, 0.85f),
                           puffOver(squashed(hurt, 1.3f, 0.55f), 0),
                           puffOver(dissolved(squashed(hurt, 1.4f, 0.35f), 0.6f, 7), 1),
                           puffOver(Image(16, 24), 3),
                           Image(16, 24)};
  book.addFrames(prefix + "/Death", death);

  // Portal: a spin, then the hero shrinks into a beam of light.
  auto sparkle = sparkleFrames();
  // The figure at 80 percent, front view again after the four turning frames; the sparkle is added
  // after scaling so that it keeps its own size.
  Image small = scaledInPlace(down[0], 0.8f, 0.8f);
  blit(small, sparkle[1], 0, 4);
  // Uses the side view so that the figure still seems to turn while it shrinks and fades halfway
  // to white.
  Image smaller = tinted(scaledInPlace(right[0], 0.55f, 0.7f), c::kWhite, 0.5f);
  blit(smaller, sparkle[2], 0, 6);
  // The body at full height but only 0.3 of its width, about 5 pixels of 16, filled with one pale
  // colour at alpha 230, which lets a little of the scene through.
  Image beam = silhouette(scaledInPlace(down[0], 0.3f, 1.0f), rgba(0xe8fbff, 230));
  // The first four frames are the spin, made from the standing pose of each direction. Like the
  // death, it closes on an empty frame.
  std::vector<Image> portal{down[0], right[0], up[0], left[0], small, smaller, beam, Image(16, 24)};
  book.addFrames(prefix + "/Portal", portal);
}

// The first palette defines every character the grids use, cape included, and each other look
// overrides only what differs. A character left out of an override list therefore keeps the
// default hero's colour.
DetonautLook heroLook(const std::string& folder) {
  // Player 1: white suit, blue trim.
  Palette base("Hero/DEFAULT1", {{'K', c::kInk},
                                 {'W', c::kSnow},
                                 {'w', c::kCloud},
                                 {'s', c::kSteel},
                                 {'A', c::kBlue},
                                 {'a', c::kNavy},
                                 {'B', c::kDeepBlue},
                                 {'L', c::kYellow},
                                 {'l', c::kGold},
                                 {'D', c::kSky},
                                 {'V', rgb(0x1e2450)},
                                 {'v', rgb(0x34407a)},
                                 {'H', rgb(0xbfe8ff)},
                                 {'E', rgb(0xc8fbff)},
                                 {'C', c::kRed},
                                 {'c', c::kCrimson}});
  if (folder == "DEFAULT1") return {base, false};
  // The lamp, visor and eyes are not listed, so they stay as in the default look.
  if (folder == "DEFAULT2")  // red suit, white trim
    return {base.with("Hero/DEFAULT2", {{'W', rgb(0xff6a5e)},
                                        {'w', rgb(0xd43c48)},
                                        {'s', rgb(0x8e2438)},
                                        {'A', c::kSnow},
                                        {'a', c::kCloud},
                                        {'B', c::kMaroon},
                                        {'D', c::kYellow}}),
            false};
  if (folder == "YELLOW_DETONAUT")  // hazard yellow with charcoal gloves and boots
    return {base.with("Hero/YELLOW_DETONAUT", {{'W', c::kYellow},
                                               {'w', c::kGold},
                                               {'s', c::kOchre},
                                               {'A', c::kGreyDeep},
                                               {'a', rgb(0x2a2a38)},
                                               {'B', rgb(0x2a2a38)},
                                               {'L', c::kSnow},
                                               {'l', c::kCloud},
                                               {'D', c::kOrange}}),
            false};
  // The chest light D has the same value as the suit's W, which makes it disappear into the chest.
  if (folder == "BATMAN")  // night patrol: slate suit, gold belt, violet-black cape
    return {base.with("Hero/BATMAN", {{'W', rgb(0x555c80)},
                                      {'w', rgb(0x3c4160)},
                                      {'s', rgb(0x2a2d46)},
                                      {'A', rgb(0x23233a)},
                                      {'a', rgb(0x17172a)},
                                      {'B', c::kGold},
                                      {'D', rgb(0x555c80)},
                                      {'V', rgb(0x0e0e18)},
                                      {'v', rgb(0x20203a)},
                                      {'E', c::kSnow},
                                      {'C', rgb(0x3a2c66)},
                                      {'c', rgb(0x241a44)}}),
            true};
  // Here too D equals the suit colour and hides the chest light. The cape colours repeat those of
  // the base palette, so this look would keep its red cape even if the base changed.
  if (folder == "SUPERMAN")  // sky guardian: blue suit, red cape and boots
    return {base.with("Hero/SUPERMAN", {{'W', c::kBlue},
                                        {'w', c::kNavy},
                                        {'s', c::kDeepBlue},
                                        {'A', c::kRed},
                                        {'a', c::kCrimson},
                                        {'B', c::kYellow},
                                        {'D', c::kBlue},
                                        {'C', c::kRed},
                                        {'c', c::kCrimson}}),
            true};
  // An unknown folder stops with its name in the message instead of falling back to a default, so
  // a new hero folder needs its own branch above.
  throw std::invalid_argument("no hero look named '" + folder + "'");
}

}  // namespace game::content
