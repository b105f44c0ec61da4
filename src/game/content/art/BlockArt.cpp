// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/BlockArt.h"

#include <map>
#include <string>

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

// Draws the breakable blocks from letter grids and derives their other pictures from the idle one.
// looks() pairs each grid with its palette, blockIdle turns a named pair into a 16x16 picture, and
// breakFrames cracks and flashes it, then has scatter throw its quarters apart. drawBlocks runs
// this for every look in kBlockLooks, adds the results to the book, and then makes the level
// select's block and rubble pictures. The looks, cracks and faded smoke are built on first use and
// shared by later calls.
struct Look {
  const char* grid;
  Palette palette;
};

// Town: red bricks in warm mortar.
constexpr const char* kBrick = R"(
KKKKKKKKKKKKKKKK
KHHHHHHMHHHHHHHK
KRRRRRRMRRRRRRrK
KRRRRRRMRRRRRRrK
KrrrrrrMrrrrrrrK
KMMMMMMMMMMMMMMK
KHHHMHHHHHHHMHHK
KRRRMRRRRRRRMRrK
KRRRMRRRRRRRMRrK
KrrrMrrrrrrrMrrK
KMMMMMMMMMMMMMMK
KHHHHHHMHHHHHHHK
KRRRRRRMRRRRRRrK
KrrrrrrMrrrrrrrK
KmmmmmmmmmmmmmmK
KKKKKKKKKKKKKKKK
)";

// Meadow: a round fruit tree.
constexpr const char* kTree = R"(
.....KKKKKK.....
...KKGLLLGGKK...
..KGLLLGGGGGgK..
.KGLLGGGGGAGggK.
.KGLGGGGGGGGggK.
KGGGGGAGGGGGgggK
KGGGGGGGGGGggggK
KgGGGGGGGGGgAggK
KggGGGGGGGgggggK
.KggggggggggggK.
..KKggggggggKK..
....KKKTtKKKK...
......KTtK......
......KTtK......
....KKTTttKK....
....KKKKKKKK....
)";

// River docks: a braced crate.
constexpr const char* kWood = R"(
KKKKKKKKKKKKKKKK
KWWWWWWWWWWWWWwK
KWNdddddddddNdwK
KWdwwwwwwwwWWdwK
KWdwwwwwwwWWddwK
KWdwwwwwwWWdwdwK
KWdwwwwwWWdwwdwK
KWdwwwwWWdwwwdwK
KWdwwwWWdwwwwdwK
KWdwwWWdwwwwwdwK
KWdwWWdwwwwwwdwK
KWdWWdwwwwwwwdwK
KWNdddddddddNdwK
KwwwwwwwwwwwwwwK
KddddddddddddddK
KKKKKKKKKKKKKKKK
)";

// Deep forest: a young fir.
constexpr const char* kForestTree = R"(
.......KK.......
......KLGK......
.....KLGGgK.....
....KLGGGggK....
....KKKGgKKK....
....KLGGGGgK....
...KLGGGGGggK...
..KLGGGGGGGggK..
..KKKKGGGgKKKK..
...KLGGGGGGgK...
..KLGGGGGGGGgK..
.KLGGGGGGGGGggK.
.KKKKKKTtKKKKKK.
......KTtK......
.....KKTtKK.....
.....KKKKKK.....
)";

// Volcano: cooling rock with lava in its cracks.
constexpr const char* kMagmaStone = R"(
...KKKKKKKKKK...
..KHHBBBBBBBbK..
.KHBBBBOBBBBbbK.
KHBBBBOYOBBBBbbK
KHBBBBBOBBBBBbbK
KBBBBBBOBBBBBbbK
KBBOOBBBOBBBbbbK
KBOYOOBBBOOBbbbK
KBBOBBBBBBYOObbK
KBBBOBBBBBBOBbbK
KbBBOBBBBBBBObbK
KbbBBOOBBBBBObbK
KbbbBBBOBBBObbbK
.KbbbbbbOOObbbK.
..KbbbbbbbbbbK..
...KKKKKKKKKK...
)";

// Castle gate: a heap of rough stones.
constexpr const char* kCastleBlockI = R"(
.KKKKKKKKKKKKKK.
KHHHHSKHHHHHHSsK
KHSSSsKHSSSSSSsK
KSSsssKSSSSSSssK
KKKKKKKKKKKKKKKK
KHHHSSSSKHHHHSsK
KHSSSSSsKHSSSSsK
KSSSSSssKSSSSssK
KsssssssKssssssK
KKKKKKKKKKKKKKKK
KHHHHHSKHHHHHSsK
KHSSSSsKHSSSSssK
KSSSSssKSSSSsssK
KSsssssKSssssssK
KsssssKKKsssssKK
.KKKKKKKKKKKKKK.
)";

// Castle halls: an iron-hooped barrel.
constexpr const char* kCastleBlockII = R"(
....KKKKKKKK....
..KKNNNNNNNNKK..
.KIIIIIIIIIIiiK.
.KNWNNNnNNNNnnK.
KNWNNNNnNNNNnnnK
KNWNNNNnNNNNnnnK
KIIIIIIIIIIIiiiK
KNWNNNNnNNNNnnnK
KNWNNNNnNNNNnnnK
KIIIIIIIIIIIiiiK
KNWNNNNnNNNNnnnK
.KNWNNNnNNNNnnK.
.KIIIIIIIIIIiiK.
..KKnnnnnnnnKK..
....KKKKKKKK....
................
)";

// Throne room: a gold-banded porcelain urn (round, so it never reads as a power-up's
// square tile).
constexpr const char* kCastleBlockIII = R"(
................
....KKKKKKKK....
...KYYYYYYyyK...
....KKKKKKKK....
.....KRRRrK.....
...KKRRRRRrKK...
..KRRPPRRRRrrK..
.KRPPRRRRRRRrrK.
.KRPKYYYYYYKrrK.
.KRRYKRRRRKYrrK.
.KRRKYYYYYYKrrK.
.KrRRRRRRRRrrrK.
..KrRRRRRRrrrK..
...KKrrrrrrKK...
...KYYYYYYyyK...
...KKKKKKKKKK...
)";

// Menus: a leafy bush.
constexpr const char* kBush = R"(
................
....KKKK.KKKK...
..KKGLLGKGLGGK..
.KGLLGGGGGGGgK..
.KGLGGGGGGGGggK.
KGGGGGGGGGGGGggK
KGLGGGGGGGGGGggK
KGGGGGGGGGGGgggK
KgGGGGGGGGGGgggK
KggGGGGGGGGggggK
.KgggGGGGggggK..
..KKggggggggKK..
....KKKKKKKK....
................
................
................
)";

// Cracks spreading before a block gives way.
constexpr const char* kCracks = R"(
................ ......K.........
................ ......K.....K...
.......K........ .......K...K....
.......K........ .......K..K.....
........K....... ..K.....KK......
........K....... ...K....K.......
.......KK....... ....KK.KK.......
......K..K...... ......KK.KK.....
.....K....K..... .....K.K...KK...
..........K..... ....K...K....K..
...........K.... ...K.....K......
................ ..K.......K.....
................ ..........K.....
................ ................
................ ................
................ ................
)";

// A name added to kBlockLooks needs an entry here, or drawBlocks ends in blockIdle's ArtError.
// std::less<> lets find take a string_view without building a std::string first.
const std::map<std::string, Look, std::less<>>& looks() {
  // Each palette maps K to kInk, the outline colour that coloursOf leaves out. An outline in
  // another dark tone would be counted as part of the block and change its contrast.
  static const std::map<std::string, Look, std::less<>> m{
      {"Brick",
       {kBrick, Palette("Block/Brick", {{'K', c::kInk},
                                        {'H', rgb(0xf08a5a)},
                                        {'R', rgb(0xd05a3a)},
                                        {'r', rgb(0xa03a30)},
                                        {'M', rgb(0xe8c8a0)},
                                        {'m', rgb(0xb89a7a)}})}},
      {"Tree",
       {kTree, Palette("Block/Tree", {{'K', c::kInk},
                                      {'G', c::kGreen},
                                      {'g', c::kForest},
                                      {'L', c::kMint},
                                      {'A', c::kRed},
                                      {'T', c::kBrown},
                                      {'t', c::kBark}})}},
      {"Wood",
       {kWood, Palette("Block/Wood", {{'K', c::kInk},
                                      {'W', rgb(0xe8b878)},
                                      {'w', rgb(0xc08850)},
                                      {'d', rgb(0x8a5a34)},
                                      {'N', c::kGreyLight}})}},
      {"ForestTree",
       {kForestTree, Palette("Block/ForestTree", {{'K', c::kInk},
                                                  {'G', rgb(0x3a9aa0)},
                                                  {'g', rgb(0x1e5e70)},
                                                  {'L', rgb(0x86d8d0)},
                                                  {'T', c::kBark},
                                                  {'t', c::kDarkBark}})}},
      {"MagmaStone",
       {kMagmaStone, Palette("Block/MagmaStone", {{'K', c::kInk},
                                                  {'H', rgb(0xb07a5e)},
                                                  {'B', rgb(0x8a4e3e)},
                                                  {'b', rgb(0x5a2e2a)},
                                                  {'O', c::kLava},
                                                  {'Y', c::kEmber}})}},
      {"CastleBlockI",
       {kCastleBlockI,
        Palette("Block/CastleBlockI",
                {{'K', c::kInk}, {'H', rgb(0xe8c894)}, {'S', rgb(0xc49a66)}, {'s', rgb(0x8e6a46)}})}},
      {"CastleBlockII",
       {kCastleBlockII, Palette("Block/CastleBlockII", {{'K', c::kInk},
                                                        {'N', rgb(0xb07848)},
                                                        {'n', rgb(0x7a4e30)},
                                                        {'W', rgb(0xe0a870)},
                                                        {'I', c::kGrey},
                                                        {'i', c::kGreyDark}})}},
      {"CastleBlockIII",
       {kCastleBlockIII, Palette("Block/CastleBlockIII", {{'K', c::kInk},
                                                          {'Y', c::kYellow},
                                                          {'y', c::kGold},
                                                          {'P', rgb(0xf07a94)},
                                                          {'R', rgb(0xc83a58)},
                                                          {'r', rgb(0x8a2040)}})}},
      {"Bush",
       {kBush,
        Palette("Block/Bush", {{'K', c::kInk}, {'G', c::kGreen}, {'g', c::kForest}, {'L', c::kMint}})}},
  };
  return m;
}

// Quarters of a picture, for the chunks of a broken block.
Image quarter(const Image& img, int qx, int qy) {
  // The copy keeps the full canvas and the quarter's place on it, so scatter can move a chunk by
  // an offset alone. For a 16x16 picture, qx = 1 and qy = 0 copy columns 8..15 of rows 0..7. An
  // odd width or height would lose its last column or row to the halving.
  Image out(img.width, img.height);
  int hw = img.width / 2, hh = img.height / 2;
  for (int y = qy * hh; y < (qy + 1) * hh; ++y)
    for (int x = qx * hw; x < (qx + 1) * hw; ++x) out.set(x, y, img.at(x, y));
  return out;
}

// Moves the quarters apart by spread and all of them by drop, then shrinks and fades each one. The
// left pair goes by -spread and the right pair by +spread, which opens 2 * spread columns between
// them before any shrinking. The result has the size of idle.
Image scatter(const Image& idle, int spread, int drop, float scale, float opacity) {
  Image out(idle.width, idle.height);
  for (int qy = 0; qy < 2; ++qy)
    for (int qx = 0; qx < 2; ++qx) {
      Image q = quarter(idle, qx, qy);
      // The qy = 0 quarters also move back by half of spread, rounded toward zero. Spread 5 with
      // drop 4 gives them -2 + 4 = 2 and the others 4; spread 1 with drop 0 gives 0 for both, so
      // that burst opens sideways only.
      int dx = (qx == 0 ? -spread : spread), dy = (qy == 0 ? -spread / 2 : 0) + drop;
      Image moved = shifted(q, dx, dy);
      if (scale < 1.0f) {
        // Shrink each chunk about its own centre.
        int cx = qx * idle.width / 2 + idle.width / 4 + dx, cy = qy * idle.height / 2 + idle.height / 4 + dy;
        // The chunk is carried to the middle of the canvas, scaled there and carried back. With
        // spread 3, drop 2 and a 16x16 idle, the chunk qx = 1, qy = 0 has its centre at (8 + 4 +
        // 3, 0 + 4 + 1) = (15, 5), so it is shifted by (-7, 3), scaled, and shifted by (7, -3).
        moved =
            shifted(scaledInPlace(shifted(moved, idle.width / 2 - cx, idle.height / 2 - cy), scale, scale),
                    cx - idle.width / 2, cy - idle.height / 2);
      }
      blit(out, faded(moved, opacity), 0, 0);
    }
  return out;
}

}  // namespace

Image blockIdle(std::string_view look) {
  auto it = looks().find(look);
  if (it == looks().end()) throw ArtError("no block look named '" + std::string(look) + "'");
  return drawGrid(it->second.palette.name(), it->second.palette, it->second.grid, 16, 16);
}

// Returns the six frames of Break/0..5: cracks, a white flash, three of flying quarters and an
// empty picture, so nothing is left when the animation ends. The flying frames all start from the
// second crack picture with spread 1, 3, 5 and scale 1, 0.7, 0.4, so each carries on from the one
// before. idle must be 16x16, the size that masked and the crack and empty pictures use.
std::vector<Image> breakFrames(const Image& idle) {
  static const Palette crackInk("Block/Cracks", {{'K', c::kInk}});
  // Each text row of kCracks holds a row of two pictures side by side, which become cracks[0] and
  // cracks[1].
  static const auto cracks = drawSheet("Block/Cracks", crackInk, kCracks, 16, 16);
  // The same faint puffs over every block's and button cell's break.
  static const Image smokeOver[3] = {faded(smokePuff()[0], 0.5f), faded(smokePuff()[1], 0.5f),
                                     faded(smokePuff()[3], 0.5f)};
  // Cracks are drawn only where the block has a pixel too, so its silhouette stays as it was. The
  // second crack picture, for example, has a pixel at column 10 of row 12, counted from 0, where
  // the Tree look has only its trunk in columns 6..9; without the test it would hang beside the
  // trunk.
  auto masked = [&](const Image& crack) {
    Image out = idle;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (alpha(crack.at(x, y)) && alpha(idle.at(x, y))) out.set(x, y, crack.at(x, y));
    return out;
  };
  Image cracked = masked(cracks[0]);
  Image flash = tinted(masked(cracks[1]), c::kWhite, 0.45f);
  Image burst = scatter(masked(cracks[1]), 1, 0, 1.0f, 1.0f);
  blit(burst, smokeOver[0], 0, 2);
  Image fly = scatter(masked(cracks[1]), 3, 2, 0.7f, 0.85f);
  blit(fly, smokeOver[1], 0, 1);
  Image last = scatter(masked(cracks[1]), 5, 4, 0.4f, 0.5f);
  blit(last, smokeOver[2], 0, 0);
  return {cracked, flash, burst, fly, last, Image(16, 16)};
}

// ArtBook::add throws for a path already used, so this can run only once for a given book.
void drawBlocks(ArtBook& book) {
  auto sparkle = sparkleFrames();
  for (auto look : kBlockLooks) {
    const std::string prefix = "Sprites/Blocks/" + std::string(look);
    Image idle = blockIdle(look);
    book.add(prefix + "/Idle/0", idle);
    book.addFrames(prefix + "/Break", breakFrames(idle));
    Image glintA = idle, glintB = idle;
    // The glints sit toward opposite corners, so the sparkle jumps across the block as the two
    // frames alternate. They take sparkles 1 and 2, so sparkleFrames must return at least three
    // pictures.
    blit(glintA, shifted(sparkle[1], -4, -4), 0, 0);
    blit(glintB, shifted(sparkle[2], 4, 3), 0, 0);
    book.addFrames(prefix + "/Hint", {glintA, glintB});
  }
  // Level select: a stage's block while unplayed, its rubble once passed.
  for (int stage = 1; stage <= kStageCount; ++stage) {
    // This relies on the first eight entries of kBlockLooks being in stage order: stage 1 takes
    // index 0, Brick, and stage 8 takes index 7, CastleBlockIII. A new look inserted before Bush
    // would shift the buttons of the stages after it, so add extra looks at the end.
    Image idle = blockIdle(kBlockLooks[static_cast<std::size_t>(stage - 1)]);
    const std::string prefix = "Level Buttons/" + std::to_string(stage);
    book.add(prefix + "/block", idle);
    // Spread 2 with drop 5 moves the quarters by 4 and 5 rows. Opacity stays at 1 because this is
    // a lasting picture, not a frame on its way to vanishing.
    Image rubble = scatter(idle, 2, 5, 0.8f, 1.0f);
    book.add(prefix + "/destroy", tinted(rubble, c::kInk, 0.25f));
  }
}

}  // namespace game::content
