#include "game/modes/battle/BattleArt.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/content/art/Colours.h"
#include "game/content/art/DetonautArt.h"
#include "game/content/art/ImageOps.h"
#include "game/content/art/Palette.h"
#include "game/content/art/PixelGrid.h"

namespace game {

namespace {

using content::ArtBook;
using content::Palette;
using content::rgb;
using engine::Image;
namespace c = content::colours;

// Raised arena walls: K outline, H rim light, T top, t top shade, F front, f front shade,
// S mortar. Bricks laid in courses, so they never read as the flat breakable blocks.
constexpr const char* kBrickWall = R"(
KKKKKKKKKKKKKKKK
KHHHHHHHHHHHHHHK
KHTTTSTTTTTTSTtK
KHTTTSTTTTTTSTtK
KSSSSSSSSSSSSSSK
KHTSTTTTTTSTTTtK
KHTSTTTTTTSTTTtK
KHtSttttttStttfK
KKKKKKKKKKKKKKKK
KFFFSFFFFFFSFFfK
KFFFSFFFFFFSFFfK
KSSSSSSSSSSSSSSK
KFSFFFFFFSFFFFfK
KFSFFFFFFSFFFFfK
KffffffffffffffK
KKKKKKKKKKKKKKKK
)";

// A column with a banded cap: G band, g band shade, Y band light, T top, t top shade,
// H light, F front, f front shade.
constexpr const char* kColumn = R"(
KKKKKKKKKKKKKKKK
KGGGGGGGGGGGGGgK
KGYYYYYYYYYYYYgK
KGYTTTTTTTTTTYgK
KGYTHHTTTTTTtYgK
KGYTHTTTTTTTtYgK
KGYTTTTTTTTTtYgK
KGYTTTTTTTTttYgK
KGYttttttttttYgK
KGGGGGGGGGGGGGgK
KKKKKKKKKKKKKKKK
KFFFFFFFFFFFFFfK
KFFFFFFFFFFFFFfK
KFfFFFFFFFFFFffK
KffffffffffffffK
KKKKKKKKKKKKKKKK
)";

// A wooden crate with an X brace: B frame, b frame shade, H light, W plank, w brace,
// h plank shade.
constexpr const char* kCrate = R"(
KKKKKKKKKKKKKKKK
KBBBBBBBBBBBBBbK
KBHHHHHHHHHHHHbK
KBHwWWWWWWWWwhbK
KBHWwWWWWWWwWhbK
KBHWWwWWWWwWWhbK
KBHWWWwWWwWWWhbK
KBHWWWWwwWWWWhbK
KBHWWWWwwWWWWhbK
KBHWWWwWWwWWWhbK
KBHWWwWWWWwWWhbK
KBHWwWWWWWWwWhbK
KBHwhhhhhhhhwhbK
KBbbbbbbbbbbbbbK
KbbbbbbbbbbbbbbK
KKKKKKKKKKKKKKKK
)";

// A block of ice under snow: S snow, s snow shade, W glint, I ice, i ice shade, L light
// streak.
constexpr const char* kIceBlock = R"(
KKKKKKKKKKKKKKKK
KSSSSSSSSSSSSSSK
KSSSSSSWSSSSSSsK
KsSSssSSSSSssSsK
KIIsIIssIIIIsIIK
KILIIIIIIIIIIIiK
KILLIIIIIIIIIIiK
KIILIIIIIIIIIiiK
KIIIIIIIIIIIIiiK
KIIIIIIILIIIIiiK
KIIIIIILLIIIiiiK
KIIIIIIILIIiiiiK
KIIIIIIIIIiiiiiK
KiiiiiiiiiiiiiiK
KiiiiiiiiiiiiiiK
KKKKKKKKKKKKKKKK
)";

struct ArenaLook {
  std::string name;
  Palette wall;
  Palette pillar;
  std::uint32_t floor, floorDark, floorLight, line;
  float speckle;
  int seed;
};

Palette solid(const std::string& name, std::uint32_t h, std::uint32_t t, std::uint32_t ts, std::uint32_t f,
              std::uint32_t fs, std::uint32_t seam) {
  return Palette(name, {{'K', c::kInk}, {'H', h}, {'T', t}, {'t', ts}, {'F', f}, {'f', fs}, {'S', seam}});
}

Palette column(const std::string& name, std::uint32_t band, std::uint32_t bandShade, std::uint32_t bandLight,
               std::uint32_t h, std::uint32_t t, std::uint32_t ts, std::uint32_t f, std::uint32_t fs) {
  return Palette(name, {{'K', c::kInk},
                        {'G', band},
                        {'g', bandShade},
                        {'Y', bandLight},
                        {'H', h},
                        {'T', t},
                        {'t', ts},
                        {'F', f},
                        {'f', fs}});
}

std::vector<ArenaLook> arenaLooks() {
  return {
      // The arena of the games: raked sand marked in squares, red brick, gilded columns.
      {"Colosseum",
       solid("Battle/Colosseum/Wall", rgb(0xf0a080), rgb(0xc8503c), rgb(0xa23c30), rgb(0x7a2a26),
             rgb(0x5a1e1e), rgb(0xe0c8a0)),
       column("Battle/Colosseum/Pillar", c::kGold, c::kOchre, c::kYellow, rgb(0xfff4dc), rgb(0xe8d4b0),
              rgb(0xc8b08a), rgb(0x9a8262), rgb(0x76624a)),
       rgb(0xe8c88c), rgb(0xd8b478), rgb(0xf4d8a0), rgb(0xc8a06a), 0.10f, 91},
      // A frozen hall: ice with pale streaks, blue steel walls, frosted stone columns.
      {"Frost",
       solid("Battle/Frost/Wall", rgb(0xc8e4ff), rgb(0x5a7ab8), rgb(0x46629c), rgb(0x2e4272), rgb(0x223258),
             rgb(0x8aa8d8)),
       column("Battle/Frost/Pillar", c::kCloud, c::kSteel, c::kSnow, rgb(0xb8c8e8), rgb(0x6a80b0),
              rgb(0x56699a), rgb(0x3e4c78), rgb(0x2c385c)),
       rgb(0xbfe6f6), rgb(0xa8d8ee), rgb(0xe6f8ff), rgb(0x94c8e4), 0.08f, 57},
  };
}

Image floorTile(const ArenaLook& look, int variant) {
  Image img(16, 16, look.floor);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const float g = content::grain(x, y, look.seed + variant * 13);
      if (g < look.speckle)
        img.set(x, y, look.floorDark);
      else if (g > 1.0f - look.speckle * 0.6f)
        img.set(x, y, look.floorLight);
    }
  // The squares of the arena floor: a line along the top and the left edge of each cell.
  for (int i = 0; i < 16; ++i) {
    img.set(i, 0, look.line);
    img.set(0, i, look.line);
  }
  if (variant == 1) content::line(img, 4, 11, 9, 6, look.floorDark);
  if (variant == 2) content::fillDisc(img, 10.5f, 9.5f, 1.2f, look.floorDark);
  if (variant == 3) content::line(img, 3, 4, 6, 4, look.floorLight);
  return img;
}

/// Breaking: the block shudders, splits and crumbles away; the last frame is empty.
std::vector<Image> breakFrames(const Image& idle) {
  std::vector<Image> frames;
  frames.push_back(content::shifted(idle, 1, 0));
  frames.push_back(content::dissolved(content::shifted(idle, -1, 0), 0.15f, 3));
  frames.push_back(content::dissolved(idle, 0.35f, 5));
  frames.push_back(
      content::faded(content::dissolved(content::scaledInPlace(idle, 0.9f, 0.8f), 0.55f, 7), 0.8f));
  frames.push_back(
      content::faded(content::dissolved(content::scaledInPlace(idle, 0.7f, 0.5f), 0.75f, 9), 0.6f));
  frames.emplace_back(16, 16);
  return frames;
}

content::DetonautLook playerLook(std::string_view folder) {
  const content::DetonautLook base = content::heroLook("DEFAULT1");
  if (folder == "DEFAULT3")  // green suit, yellow trim
    return {base.palette.with("Hero/DEFAULT3", {{'W', rgb(0x8ee89a)},
                                                {'w', rgb(0x52b866)},
                                                {'s', rgb(0x2f7a44)},
                                                {'A', c::kYellow},
                                                {'a', c::kGold},
                                                {'B', c::kDarkPine},
                                                {'D', c::kYellow}}),
            false};
  // DEFAULT4: violet suit, orange trim
  return {base.palette.with("Hero/DEFAULT4", {{'W', rgb(0xcaa2ff)},
                                              {'w', rgb(0x9a6ae0)},
                                              {'s', rgb(0x6a3ea8)},
                                              {'A', c::kOrange},
                                              {'a', c::kRust},
                                              {'B', c::kPlum},
                                              {'D', c::kOrange}}),
          false};
}

}  // namespace

void drawBattleArt(ArtBook& book) {
  for (std::string_view folder : kBattleHeroFolders)
    content::addDetonaut(book, "Sprites/Players/" + std::string(folder), playerLook(folder));

  for (const ArenaLook& look : arenaLooks()) {
    const std::string prefix = "Sprites/Tiles/" + look.name;
    std::vector<Image> floors;
    for (int v = 0; v < 4; ++v) floors.push_back(floorTile(look, v));
    book.addFrames(prefix + "/Ground", floors);
    Image shadowed = floors[0];
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 16; ++x) shadowed.set(x, y, content::shade(shadowed.at(x, y), 0.62f + 0.07f * y));
    book.add(prefix + "/GroundShadow/0", shadowed);
    book.add(prefix + "/Wall/0", content::drawGrid(look.wall.name(), look.wall, kBrickWall, 16, 16));
    book.add(prefix + "/Pillar/0", content::drawGrid(look.pillar.name(), look.pillar, kColumn, 16, 16));
  }

  const Palette crate("Battle/Crate", {{'K', c::kInk},
                                       {'B', c::kBark},
                                       {'b', c::kDarkBark},
                                       {'H', c::kTan},
                                       {'W', c::kBrown},
                                       {'w', c::kBark},
                                       {'h', rgb(0x94582e)}});
  const Palette ice("Battle/IceBlock", {{'K', c::kDeepBlue},
                                        {'S', c::kSnow},
                                        {'s', c::kCloud},
                                        {'W', c::kWhite},
                                        {'I', rgb(0x8ad4f4)},
                                        {'i', rgb(0x5aa8dc)},
                                        {'L', rgb(0xd8f4ff)}});
  const std::array<std::pair<const Palette*, const char*>, 2> blocks{{{&crate, kCrate}, {&ice, kIceBlock}}};
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const std::string prefix = "Sprites/Blocks/" + std::string(kBattleBlockLooks[i]);
    Image idle = content::drawGrid(blocks[i].first->name(), *blocks[i].first, blocks[i].second, 16, 16);
    book.add(prefix + "/Idle/0", idle);
    book.addFrames(prefix + "/Break", breakFrames(idle));
  }
}

void registerBattleArt() {
  struct Packed {
    ArtBook book;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
  };
  static const Packed packed = [] {
    Packed p;
    drawBattleArt(p.book);
    p.sprites = p.book.pack();
    return p;
  }();
  for (std::size_t i = 0; i < packed.sprites.size(); ++i)
    engine::Resources::registerAsset<engine::Sprite>(packed.book.entries()[i].path, packed.sprites[i]);
}

}  // namespace game
