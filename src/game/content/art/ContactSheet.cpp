// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/ContactSheet.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>

#include "game/content/art/ArtPaths.h"
#include "game/content/art/ImageOps.h"
#include "game/content/art/Palette.h"
#include "game/content/art/RegisterArt.h"

namespace game::content {
namespace {

// 3x5 glyphs for the labels, row bits from the left.
const std::map<char, const char*>& glyphs() {
  // Each string holds five rows of three pixels, top row first, so 'A' reads 010, 101, 111, 101,
  // 101. Keep every entry at exactly 15 characters, because text() reads indices 0 to 14 without
  // looking at the length. The map is built on the first call and reused afterwards.
  static const std::map<char, const char*> g{
      {'A', "010101111101101"}, {'B', "110101110101110"}, {'C', "011100100100011"}, {'D', "110101101101110"},
      {'E', "111100110100111"}, {'F', "111100110100100"}, {'G', "011100101101011"}, {'H', "101101111101101"},
      {'I', "111010010010111"}, {'J', "001001001101010"}, {'K', "101101110101101"}, {'L', "100100100100111"},
      {'M', "101111111101101"}, {'N', "110101101101101"}, {'O', "010101101101010"}, {'P', "110101110100100"},
      {'Q', "010101101110011"}, {'R', "110101110101101"}, {'S', "011100010001110"}, {'T', "111010010010010"},
      {'U', "101101101101111"}, {'V', "101101101101010"}, {'W', "101101111111101"}, {'X', "101101010101101"},
      {'Y', "101101010010010"}, {'Z', "111001010100111"}, {'0', "111101101101111"}, {'1', "010110010010111"},
      {'2', "110001010100111"}, {'3', "110001010001110"}, {'4', "101101111001001"}, {'5', "111100110001110"},
      {'6', "011100111101111"}, {'7', "111001010010010"}, {'8', "111101111101111"}, {'9', "111101111001110"},
      {'/', "001001010100100"}, {'_', "000000000000111"}, {'-', "000000111000000"}, {' ', "000000000000000"},
  };
  return g;
}

// Draws one line of label text with its top left corner at (x, y). There are only capitals in the
// glyph map, so letters are raised to upper case first, and a character without a glyph shows as a
// solid 3x5 block.
void text(engine::Image& img, int x, int y, const std::string& s, std::uint32_t colour) {
  for (char ch : s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    auto it = glyphs().find(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
    const char* bits = it == glyphs().end() ? "111111111111111" : it->second;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 3; ++c)
        if (bits[r * 3 + c] == '1') plot(img, x + c, y + r, colour);
    // Three glyph columns plus one blank column; the strip width in contactSheet counts on the
    // same 4 pixels per character.
    x += 4;
  }
}

// Gives the part before the last slash, so "Sprites/Coin/0" becomes "Sprites/Coin". A path without
// a slash is its own folder.
std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(0, slash);
}

}  // namespace

// Works in two passes, because the sheet's height must be known before its image can be created:
// the first pass measures and places the strips, the second paints labels and frames at those
// places.
engine::Image contactSheet(const ArtBook& book, const std::string& prefix, int scale, int width) {
  // Strips in first-drawn order of their folders.
  std::vector<std::string> folders;
  // Maps each folder to the indices of its entries in book order. The map sorts by name, which is
  // why the separate folders list is needed to keep the drawing order.
  std::map<std::string, std::vector<std::size_t>> strips;
  for (std::size_t i = 0; i < book.entries().size(); ++i) {
    const auto& e = book.entries()[i];
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // starts-with test. An empty prefix matches every path.
    if (e.path.rfind(prefix, 0) != 0) continue;
    std::string f = folderOf(e.path);
    if (!strips.count(f)) folders.push_back(f);
    strips[f].push_back(i);
  }
  // The label band is 9 pixels high: 5 for the glyphs and 4 of space before the frames.
  constexpr int kLabel = 9, kPad = 4;
  // First pass: place strips, wrapping to a new line of strips when full.
  struct Placed {
    std::string folder;
    int x, y;
  };
  std::vector<Placed> placed;
  int x = kPad, y = kPad, lineH = 0;
  for (const auto& f : folders) {
    int w = 0, h = 0;
    for (auto i : strips[f]) {
      const auto& img = book.pictures()[book.entries()[i].picture];
      w += img.width * scale + 2;
      h = std::max(h, img.height * scale);
    }
    // A strip is at least as wide as its label, so a long folder name over a few small frames does
    // not run into the next strip.
    w = std::max(w, static_cast<int>(f.size()) * 4);
    // The second condition keeps a strip that is wider than the whole sheet at the start of its
    // line, instead of wrapping again and leaving an empty line above it.
    if (x + w > width && x > kPad) {
      x = kPad;
      y += lineH + kLabel + kPad;
      lineH = 0;
    }
    placed.push_back({f, x, y});
    x += w + 3 * kPad;
    lineH = std::max(lineH, h);
  }
  // The last line of strips was never added to y, so its height and label are added here. With no
  // matching entries this gives 4 + 0 + 9 + 4 = 17 rows of bare background.
  int height = y + lineH + kLabel + kPad;
  engine::Image sheet(width, std::max(height, 1));
  for (int yy = 0; yy < sheet.height; ++yy)
    for (int xx = 0; xx < sheet.width; ++xx)
      sheet.set(xx, yy, ((xx / 8 + yy / 8) % 2) ? rgb(0x2b2b33) : rgb(0x33333d));
  for (const auto& p : placed) {
    text(sheet, p.x, p.y, p.folder, rgb(0xd0d0e0));
    int fx = p.x;
    // Goes through the frames in the same order and with the same advance as the measuring pass;
    // change both together or strips will overlap.
    for (auto i : strips[p.folder]) {
      const auto& img = book.pictures()[book.entries()[i].picture];
      blit(sheet, enlarged(img, scale), fx, p.y + kLabel);
      fx += img.width * scale + 2;
    }
  }
  return sheet;
}

// Paints from back to front: tiles first, then blocks and items, the blast, bombs, creatures and
// heroes. The stage must be 1 to 8, since stage - 1 indexes the look table. The scene is 17 by 11
// cells of 16 pixels with 8 extra rows on top, 272x184 before enlarging.
engine::Image mockLevel(const ArtBook& book, int stage, int scale) {
  constexpr int kW = 17, kH = 11;
  engine::Image scene(kW * 16, kH * 16 + 8);
  const std::string t = "Sprites/Tiles/Stage" + std::to_string(stage) + "/";
  const std::string look(kStageLooks[static_cast<std::size_t>(stage - 1)]);
  auto pic = [&](const std::string& path) -> const engine::Image& {
    // A missing picture shows as a magenta square instead of stopping the mock-up. It is static
    // because the lambda returns a reference to it.
    static const engine::Image none(16, 16, rgb(0xff00ff));
    const engine::Image* img = book.find(path);
    return img ? *img : none;
  };
  // The border plus a pillar wherever both coordinates are even. Both grid sizes are odd, so a
  // free lane remains between the border and the pillars.
  auto solid = [&](int x, int y) {
    return x == 0 || y == 0 || x == kW - 1 || y == kH - 1 || (x % 2 == 0 && y % 2 == 0);
  };
  auto cellX = [](int x) { return x * 16; };
  auto cellY = [](int y) { return y * 16 + 8; };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (solid(x, y)) {
        bool outer = x == 0 || y == 0 || x == kW - 1 || y == kH - 1;
        blit(scene, pic(t + (outer ? "Wall/0" : "Pillar/0")), cellX(x), cellY(y));
      } else {
        // A floor cell directly below something solid gets the shadowed tile; others pick one of
        // four variants from their position, as (3, 5) gives (21 + 15) % 4 = 0. Row 0 is solid, so
        // y - 1 never goes negative here.
        std::string g = solid(x, y - 1) ? "GroundShadow/0" : "Ground/" + std::to_string((x * 7 + y * 3) % 4);
        blit(scene, pic(t + g), cellX(x), cellY(y));
      }
    }
  // Centres a picture in its cell and stands it on the cell's bottom edge. A 16x24 hero with dy -4
  // in row 1 starts at 24 + 16 - 24 - 4 = 12, so it rises above its own cell.
  auto put = [&](const std::string& path, int x, int y, int dy = 0) {
    const engine::Image& img = pic(path);
    blit(scene, img, cellX(x) + (16 - img.width) / 2, cellY(y) + 16 - img.height + dy);
  };
  const int blocks[][2] = {{3, 1}, {5, 1},  {6, 1}, {1, 5},  {1, 6},  {3, 6},  {5, 5},
                           {7, 3}, {8, 3},  {9, 1}, {11, 5}, {12, 5}, {13, 3}, {15, 7},
                           {9, 9}, {10, 9}, {7, 7}, {5, 8},  {14, 9}};
  for (auto b : blocks) put("Sprites/Blocks/" + look + "/Idle/0", b[0], b[1]);
  put("Sprites/Blocks/" + look + "/Break/1", 4, 3);
  put("Sprites/PowerUps/Fire/0", 3, 3);
  put("Sprites/PowerUps/Speed/0", 11, 1);
  put("Sprites/PowerUps/BombControl/0", 13, 7);
  put("Sprites/Portal/Open/0", 15, 1);
  put("Sprites/Coin/0", 14, 1);
  // A blast around a bomb at (9, 5).
  put("Sprites/Blast/Middle/2", 9, 5);
  put("Sprites/Blast/Arm/Horizontal/2", 8, 5);
  put("Sprites/Blast/End/Left/2", 7, 5);
  put("Sprites/Blast/Arm/Horizontal/2", 10, 5);
  put("Sprites/Blast/End/Right/2", 10 + 1, 5);
  put("Sprites/Blast/End/Up/2", 9, 4);
  put("Sprites/Blast/End/Down/2", 9, 6);
  put("Sprites/Bomb/Fuse/0", 3, 5);
  put("Sprites/Bomb/Remote/0", 15, 5);
  // Four creatures that walk the stage's levels.
  const char* kinds[8][4] = {
      {"Slime", "Shroom", "Bat", "Frog"},           {"Snail", "Bee", "Frog", "Crab"},
      {"Turtle", "Jelly", "Crab", "Owl"},           {"Spider", "Wolf", "Owl", "Bear"},
      {"Imp", "Flame", "Dragon", "Wolf"},           {"Skeleton", "Gargoyle", "Knight", "Imp"},
      {"Wizard", "Phantom", "Knight", "CoinMimic"}, {"Demon", "Wizard", "Phantom", "Knight"}};
  const auto& k = kinds[(stage - 1) & 7];
  put(std::string("Sprites/Enemies/") + k[0] + "/Walk/Down/0", 1, 9);
  put(std::string("Sprites/Enemies/") + k[1] + "/Walk/Right/0", 6, 9);
  put(std::string("Sprites/Enemies/") + k[2] + "/Walk/Left/0", 13, 5);
  put(std::string("Sprites/Enemies/") + k[3] + "/Walk/Up/0", 11, 3);
  put("Sprites/Players/DEFAULT1/Walk/Down/1", 1, 1, -4);
  put("Sprites/Players/DEFAULT2/Walk/Right/0", 3, 7, -4);
  put("Sprites/Players/SUPERMAN/Walk/Left/0", 7, 1, -4);
  put("Sprites/Players/BATMAN/Walk/Up/0", 15, 9, -4);
  // Drawn last so that the splash lies over the hero standing in the same cell.
  if (stage == 3) put("Sprites/Effects/Splash/1", 3, 7);
  // Everything is composed at original size and enlarged once, which keeps all sprites on one
  // pixel grid.
  return enlarged(scene, scale);
}

bool writePpm(const engine::Image& img, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  out << "P6\n" << img.width << " " << img.height << "\n255\n";
  for (auto p : img.pixels) {
    // Composite over black so half-transparent pixels show as they would on a dark scene.
    float a = alpha(p) / 255.0f;
    // Going through int drops the fraction and keeps the low byte, even where char is signed: a
    // channel of 200 at alpha 128 becomes 100. The format has no alpha channel, hence the three
    // bytes.
    char rgbBytes[3] = {static_cast<char>(static_cast<int>(red(p) * a)),
                        static_cast<char>(static_cast<int>(green(p) * a)),
                        static_cast<char>(static_cast<int>(blue(p) * a))};
    out.write(rgbBytes, 3);
  }
  return static_cast<bool>(out);
}

bool writeContactSheet(const std::string& path, const std::string& prefix, int scale) {
  return writePpm(contactSheet(drawArtBook(), prefix, scale), path);
}

}  // namespace game::content
