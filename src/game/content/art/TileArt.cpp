// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>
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

// Solid tiles are drawn raised (a lit top and a shaded front face) so they never read
// as the flat breakable blocks. K outline, H rim light, T top, t top shade, F front,
// f front shade, S seams.
constexpr const char* kPillar = R"(
KKKKKKKKKKKKKKKK
KHHHHHHHHHHHHHHK
KHTTTTTTTTTTTTtK
KHTHHTTTTTTTTTtK
KHTHTTTTTTTTTTtK
KHTTTTTTTTTTTTtK
KHTTTTTTTTTTTTtK
KHTTTTTTTTTTTTtK
KHTTTTTTTTTTTTtK
KHTTTTTTTTTTTttK
KHttttttttttttfK
KKKKKKKKKKKKKKKK
KFFFFFFFFFFFFFfK
KFFFFFFFFFFFFFfK
KffffffffffffffK
KKKKKKKKKKKKKKKK
)";

constexpr const char* kWall = R"(
KKKKKKKKKKKKKKKK
KHHHHHHSHHHHHHHK
KHTTTTTSTTTTTTtK
KHTTTTTSTTTTTTtK
KHtttttStttttttK
KSSSSSSSSSSSSSSK
KHHHSHHHHHHHSHHK
KHTTSTTTTTTTSTtK
KHTTSTTTTTTTSTtK
KHttStttttttSttK
KKKKKKKKKKKKKKKK
KFFFSFFFFFFFSFfK
KFFFSFFFFFFFSFfK
KFFFSFFFFFFFSFfK
KffffffffffffffK
KKKKKKKKKKKKKKKK
)";

// Floors that are patterns rather than speckle. H light, S stone, s shade, m joint.
constexpr const char* kCobbles = R"(
HSSSSSsmHSSSSSsm
SSSSSssmSSSSSssm
sssssssmsssssssm
mmmmmmmmmmmmmmmm
SSsmHSSSSSsmHSSS
SssmSSSSSssmSSSS
sssmsssssssmssss
mmmmmmmmmmmmmmmm
HSSSSSsmHSSSSSsm
SSSSSssmSSSSSssm
sssssssmsssssssm
mmmmmmmmmmmmmmmm
SSsmHSSSSSsmHSSS
SssmSSSSSssmSSSS
sssmsssssssmssss
mmmmmmmmmmmmmmmm
)";

constexpr const char* kFlagstones = R"(
HHHHHHHmHHHHHHHm
HSSSSSsmHSSSSSsm
HSSSSSsmHSSSSSsm
HSSSSSsmHSSSSSsm
HSSSSSsmHSSSSSsm
HSSSSSsmHSSSSSsm
HsssssSmHsssssSm
mmmmmmmmmmmmmmmm
HHHHmHHHHHHHmHHH
SSSsmHSSSSSsmHSS
SSSsmHSSSSSsmHSS
SSSsmHSSSSSsmHSS
SSSsmHSSSSSsmHSS
SSSsmHSSSSSsmHSS
ssSsmHsssssSmHss
mmmmmmmmmmmmmmmm
)";

constexpr const char* kChecker = R"(
HHHHHHHhDDDDDDDd
HSSSSSShDdddddds
HSSSSSShDdddddds
HSSSSSShDdddddds
HSSSSSShDdddddds
HSSSSSShDdddddds
HSSSSSShDdddddds
hhhhhhhhdsssssss
DDDDDDDdHHHHHHHh
DddddddsHSSSSSSh
DddddddsHSSSSSSh
DddddddsHSSSSSSh
DddddddsHSSSSSSh
DddddddsHSSSSSSh
DddddddsHSSSSSSh
dssssssshhhhhhhh
)";

constexpr const char* kMarble = R"(
YSSSSSSmmSSSSSSY
SSSSSSmHHmSSSSSS
SSSSSmHSSHmSSSSS
SSSSmHSSSSHmSSSS
SSSmHSSSSSSHmSSS
SSmHSSSSSSSSHmSS
SmHSSSSSSSSSSHmS
mHSSSSSYYSSSSSHm
mHSSSSSYYSSSSSHm
SmHSSSSSSSSSSHmS
SSmHSSSSSSSSHmSS
SSSmHSSSSSSHmSSS
SSSSmHSSSSHmSSSS
SSSSSmHSSHmSSSSS
SSSSSSmHHmSSSSSS
YSSSSSSmmSSSSSSY
)";

// Deep water: crests that drift sideways as the frames wrap.
constexpr const char* kDeepWater = R"(
wwwwwwwwwwwwwwww
wwwLLLwwwwwwwwww
wwLwwwLwwwwwwwww
wwwwwwwwwwwwwwww
wwwwwwwwwwwWwwww
wwwwwwwwwwLwLwww
wwwwwwwwwwwwwwww
wwwwwwwwwwwwwwww
wwwwwwwwwwwwwwww
wLLwwwwwwwwwwwww
LwwLwwwwwwwwwwww
wwwwwwwwwwwwwwww
wwwwwwwLLLwwwwww
wwwwwwLwwwLwwwww
wwwwwwwwwwwwwwww
wwwwwwwwwwwwwwww
)";

// Lava between the volcano's rocks: a dark crust broken by glowing pools.
constexpr const char* kLava = R"(
ccCCCcccccCCCccc
cCOOOCccccCOOCcc
COOYOOCccCOOOOCc
COYYYOOCCOOYYOOC
COOYOOOOOOYYYOOC
cCOOOOOOOOOYOOCc
ccCCOOOCCOOOOCcc
cccccCCccCCCCccc
ccCCCCccccccCCCc
cCOOOOCccccCOOOC
COOYYOOCccCOOYOO
OOYYYYOOCCOOYYYO
COOYYOOOOOOOOYOC
cCOOOOOCCOOOOOCc
ccCCCCCccCCCCCcc
cccccccccccccccc
)";

// Decorations stamped on floors (7x7 each): tuft, white flower, pink flower, pebble,
// crack, leaf, ripple, ember crack.
constexpr const char* kStamps = R"(
....... ....... ....... ....... ....... ....... ....... .......
.L...L. ...W... ...P... ....... .D..... ...OO.. ....... .D.....
.gL.Lg. ..WYW.. ..PYP.. ..DDD.. ..D.... ..OOo.. .LLLL.. ..D....
..gLg.. ...W... ...P... .DLssD. ..DD... .OOo... L....L. ..OD...
...g... ...g... ...g... .DsssD. ....D.. .Oo.... ....... ....D..
....... ..gg... ..gg... ..DDD.. ....DD. ....... ....... ....OD.
....... ....... ....... ....... ....... ....... ....... .......
)";

enum Stamp { kTuft, kWhiteFlower, kPinkFlower, kPebble, kCrack, kLeaf, kRipple, kEmberCrack };

struct Placement {
  Stamp stamp;
  int x, y;
};

struct Stage {
  // Solid tiles.
  Palette solid;
  // A pattern floor (grid) or a speckled one (base/dark/light).
  const char* pattern = nullptr;
  Palette floor;
  std::uint32_t base = 0, dark = 0, light = 0;
  float speckle = 0.0f;
  // Stamps of the four floor variants.
  std::vector<std::vector<Placement>> decorations;
};

Palette solidPalette(const std::string& name, std::uint32_t h, std::uint32_t t, std::uint32_t ts,
                     std::uint32_t f, std::uint32_t fs, std::uint32_t seam) {
  return Palette(name, {{'K', c::kInk}, {'H', h}, {'T', t}, {'t', ts}, {'F', f}, {'f', fs}, {'S', seam}});
}

Palette floorPalette(const std::string& name, std::initializer_list<Palette::Entry> extra) {
  // Stamp colours every floor can use; a stage may override them.
  Palette p(name, {{'W', c::kWhite}, {'Y', c::kYellow}, {'P', c::kPink}, {'O', c::kOrange}, {'o', c::kRust}});
  return p.with(name, extra);
}

std::vector<Stage> stages() {
  std::vector<Stage> s(kStageCount,
                       Stage{Palette("none", {}), nullptr, Palette("none", {}), 0, 0, 0, 0.0f, {}});
  // 1 Town: warm cobbles, grey-brown stone walls.
  s[0].solid = solidPalette("Tiles/Stage1/Solid", rgb(0xc8b4a0), rgb(0x9a8474), rgb(0x7e6a5e), rgb(0x5a4840),
                            rgb(0x463832), rgb(0x74604f));
  s[0].pattern = kCobbles;
  s[0].floor = floorPalette("Tiles/Stage1/Floor", {{'H', rgb(0xeedcb8)},
                                                   {'S', rgb(0xe4cea6)},
                                                   {'s', rgb(0xd8c098)},
                                                   {'m', rgb(0xc4a882)},
                                                   {'D', rgb(0xa88a6a)},
                                                   {'L', rgb(0xf0dcb4)},
                                                   {'g', rgb(0x8ab05a)}});
  s[0].decorations = {{}, {{kCrack, 4, 3}}, {{kPebble, 7, 6}}, {{kTuft, 3, 8}}};
  // 2 Meadow: sunlit, yellowing grass with flowers, mossy boulders (the creatures' and the
  // trees' greens must stand apart from it).
  s[1].solid = solidPalette("Tiles/Stage2/Solid", rgb(0xc8d0b8), rgb(0x9aa898), rgb(0x7e8c80), rgb(0x5a6a60),
                            rgb(0x465448), rgb(0x6a8a5a));
  s[1].floor =
      floorPalette("Tiles/Stage2/Floor",
                   {{'g', rgb(0x8aa24e)}, {'L', rgb(0xdce6a0)}, {'D', rgb(0x8aa24e)}, {'s', rgb(0x8a8a6a)}});
  s[1].base = rgb(0xbcc878), s[1].dark = rgb(0xacba6a), s[1].light = rgb(0xccd68a), s[1].speckle = 0.10f;
  s[1].decorations = {{{kTuft, 2, 2}},
                      {{kWhiteFlower, 6, 5}},
                      {{kPinkFlower, 3, 7}, {kTuft, 9, 1}},
                      {{kTuft, 8, 8}, {kWhiteFlower, 1, 1}}};
  // 3 River docks: shallow water over sand, quay stone (grey-blue, so the wooden crates
  // stand apart from it).
  s[2].solid = solidPalette("Tiles/Stage3/Solid", rgb(0xc8d0dc), rgb(0x8e9aae), rgb(0x76829a), rgb(0x56607a),
                            rgb(0x424a62), rgb(0x68748e));
  s[2].floor =
      floorPalette("Tiles/Stage3/Floor",
                   {{'L', rgb(0xb8ecf8)}, {'D', rgb(0x3a8ab8)}, {'s', rgb(0x5aa8cc)}, {'g', rgb(0x4a9a68)}});
  s[2].base = rgb(0x58b4d8), s[2].dark = rgb(0x4ca6ce), s[2].light = rgb(0x6cc4e0), s[2].speckle = 0.08f;
  s[2].decorations = {{{kRipple, 2, 3}}, {{kRipple, 7, 8}}, {{kRipple, 1, 8}, {kRipple, 8, 2}}, {}};
  // 4 Deep forest: dark moss and fallen leaves, old stumps with moss in their cracks
  // (brown, where the meadow's boulders are grey).
  s[3].solid = solidPalette("Tiles/Stage4/Solid", rgb(0xb08a62), rgb(0x7a5a3e), rgb(0x664a32), rgb(0x4a3222),
                            rgb(0x36241a), rgb(0x4e8a4a));
  s[3].floor = floorPalette("Tiles/Stage4/Floor", {{'g', rgb(0x2a6a3e)},
                                                   {'L', rgb(0x5a9a54)},
                                                   {'D', rgb(0x24503a)},
                                                   {'s', rgb(0x3a5a40)},
                                                   {'O', rgb(0xd08a3a)},
                                                   {'o', rgb(0x9a5a2a)}});
  s[3].base = rgb(0x3a7a48), s[3].dark = rgb(0x326e42), s[3].light = rgb(0x468850), s[3].speckle = 0.12f;
  s[3].decorations = {{{kLeaf, 3, 3}}, {{kTuft, 6, 6}}, {{kLeaf, 8, 7}, {kTuft, 1, 1}}, {}};
  // 5 Volcano: ash floor with glowing cracks, basalt columns.
  s[4].solid = solidPalette("Tiles/Stage5/Solid", rgb(0x8a6a7a), rgb(0x5a4a5e), rgb(0x463a4c), rgb(0x6a2a2a),
                            rgb(0x4a2026), rgb(0x3a2e42));
  s[4].floor = floorPalette("Tiles/Stage5/Floor", {{'D', rgb(0x2e2430)},
                                                   {'L', rgb(0x6a5866)},
                                                   {'s', rgb(0x463a46)},
                                                   {'O', c::kLava},
                                                   {'g', rgb(0x4a3a48)}});
  s[4].base = rgb(0x54444e), s[4].dark = rgb(0x4a3c46), s[4].light = rgb(0x62525c), s[4].speckle = 0.12f;
  s[4].decorations = {{}, {{kEmberCrack, 4, 4}}, {{kPebble, 2, 7}}, {{kCrack, 7, 2}}};
  // 6 Castle gate: flagstones, grey ashlar.
  s[5].solid = solidPalette("Tiles/Stage6/Solid", rgb(0xd0d4e0), rgb(0xa4aabc), rgb(0x868ca2), rgb(0x626880),
                            rgb(0x4c5066), rgb(0x7a8098));
  s[5].pattern = kFlagstones;
  s[5].floor = floorPalette("Tiles/Stage6/Floor", {{'H', rgb(0xc4c4c8)},
                                                   {'S', rgb(0xb0b0b8)},
                                                   {'s', rgb(0xa0a0aa)},
                                                   {'m', rgb(0x84848e)},
                                                   {'D', rgb(0x84848e)},
                                                   {'L', rgb(0x8ab86a)},
                                                   {'g', rgb(0x5a8a4a)}});
  s[5].decorations = {{}, {{kCrack, 2, 1}}, {{kTuft, 9, 8}}, {}};
  // 7 Castle halls: polished checker, blue stone.
  s[6].solid = solidPalette("Tiles/Stage7/Solid", rgb(0xb8c4e8), rgb(0x7a88bc), rgb(0x64709e), rgb(0x46507a),
                            rgb(0x363e60), rgb(0x58648e));
  s[6].pattern = kChecker;
  s[6].floor = floorPalette("Tiles/Stage7/Floor", {{'H', rgb(0xd4d0e0)},
                                                   {'S', rgb(0xc6c0d6)},
                                                   {'h', rgb(0xb4aec6)},
                                                   {'D', rgb(0xaaa6c0)},
                                                   {'d', rgb(0xa09cb8)},
                                                   {'s', rgb(0x9690ae)},
                                                   {'L', rgb(0xdcd6e4)},
                                                   {'g', rgb(0x6e6e8c)}});
  s[6].decorations = {{}, {}, {{kCrack, 1, 1}}, {}};
  // 8 Throne room: violet marble with gold, dark stone with gold rims.
  s[7].solid = solidPalette("Tiles/Stage8/Solid", c::kGold, rgb(0x5a3a7a), rgb(0x482e64), rgb(0x34204a),
                            rgb(0x26183a), rgb(0x6a4a8a));
  s[7].pattern = kMarble;
  s[7].floor = floorPalette("Tiles/Stage8/Floor", {{'S', rgb(0x7a4a8a)},
                                                   {'H', rgb(0x8e5c9e)},
                                                   {'m', rgb(0x663a76)},
                                                   {'Y', c::kGold},
                                                   {'D', rgb(0x5a3068)},
                                                   {'L', rgb(0x9a6aaa)},
                                                   {'s', rgb(0x663a76)},
                                                   {'g', rgb(0x663a76)}});
  s[7].decorations = {{}, {}, {}, {}};
  return s;
}

Image speckled(const Stage& st, int seed) {
  Image img(16, 16, st.base);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      float g = grain(x, y, seed);
      if (g < st.speckle)
        img.set(x, y, st.dark);
      else if (g > 1.0f - st.speckle * 0.6f)
        img.set(x, y, st.light);
    }
  return img;
}

}  // namespace

void drawTiles(ArtBook& book) {
  auto all = stages();
  for (int n = 1; n <= kStageCount; ++n) {
    const Stage& st = all[static_cast<std::size_t>(n - 1)];
    const std::string prefix = "Sprites/Tiles/Stage" + std::to_string(n);
    const std::string name = "Tiles/Stage" + std::to_string(n);
    // Stamps take the stage's floor colours.
    auto stamps = drawSheet(name + "/Stamps", st.floor, kStamps, 7, 7);

    std::vector<Image> floors;
    for (int v = 0; v < 4; ++v) {
      Image base =
          st.pattern ? drawGrid(name + "/Floor", st.floor, st.pattern, 16, 16) : speckled(st, n * 17 + v);
      if (st.pattern && v == 1) base = mirrored(base);
      for (auto pl : st.decorations[static_cast<std::size_t>(v)]) blit(base, stamps[pl.stamp], pl.x, pl.y);
      floors.push_back(base);
    }
    book.addFrames(prefix + "/Ground", floors);

    // A wall above throws a short shadow on the floor.
    Image shadowed = floors[0];
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 16; ++x) shadowed.set(x, y, shade(shadowed.at(x, y), 0.62f + 0.07f * y));
    book.add(prefix + "/GroundShadow/0", shadowed);

    book.add(prefix + "/Wall/0", drawGrid(name + "/Wall", st.solid, kWall, 16, 16));
    book.add(prefix + "/Pillar/0", drawGrid(name + "/Pillar", st.solid, kPillar, 16, 16));

    // Level select: a strip of the stage's floor, ten cells by four, in the shadow of a wall
    // along its top, for the stage's level buttons to stand on.
    Image backdrop(160, 64);
    for (int cy = 0; cy < 4; ++cy)
      for (int cx = 0; cx < 10; ++cx)
        blit(backdrop, cy == 0 ? shadowed : floors[static_cast<std::size_t>((cx * 7 + cy * 3) % 4)], cx * 16,
             cy * 16);
    book.add(prefix + "/Backdrop/0", backdrop);

    // Menu background: floors two by two, dimmed so buttons stand out.
    Image bg(32, 32);
    blit(bg, floors[0], 0, 0);
    blit(bg, floors[2], 16, 0);
    blit(bg, floors[3], 0, 16);
    blit(bg, floors[1], 16, 16);
    for (auto& p : bg.pixels) p = shade(p, 0.55f);
    book.add(prefix + "/Background/0", bg);
  }

  // Much darker than the wading floor: deep water is a wall.
  const Palette water("Tiles/Stage3/Water",
                      {{'w', rgb(0x1a3f78)}, {'L', rgb(0x3f7cc0)}, {'W', rgb(0xa8dcff)}});
  Image deep = drawGrid("Tiles/Stage3/Water", water, kDeepWater, 16, 16);
  std::vector<Image> frames;
  for (int f = 0; f < 4; ++f) {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) img.set((x + f * 4) % 16, y, deep.at(x, y));
    frames.push_back(img);
  }
  book.addFrames("Sprites/Tiles/Stage3/Water", frames);

  const Palette lava("Tiles/Stage5/Lava",
                     {{'c', rgb(0x2e2430)}, {'C', rgb(0x6a2a2a)}, {'O', c::kLava}, {'Y', c::kEmber}});
  book.add("Sprites/Tiles/Stage5/Lava/0", drawGrid("Tiles/Stage5/Lava", lava, kLava, 16, 16));
}

}  // namespace game::content
