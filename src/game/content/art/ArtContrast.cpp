// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/ArtContrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "engine/tilemap/TiledMapError.h"
#include "engine/tilemap/TiledMapLoader.h"
#include "game/content/art/Colours.h"
#include "game/content/art/ImageOps.h"

namespace game::content {
namespace {

// Sorts the sprites a stage's maps name into lists by role and scores, in Lab colour, how far its
// figures stand out from the ground behind them. stageContrast takes the look that stageLook
// returns, plus a book holding the pictures, and picks the pairs; contrastBetween scores each
// pair. Both sides of a score go through coloursOf, which reduces pictures to colours weighted by
// the share of pixels they cover. Nothing is kept between calls.
struct Lab {
  double l = 0, a = 0, b = 0;
};

// Undoes the sRGB curve for a channel of 0..255, giving 0..1. The weights in toLab apply to light
// intensity, not to stored values: 128 becomes about 0.216, not 0.5.
double linear(double channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab toLab(double r, double g, double b) {
  const double lr = linear(r), lg = linear(g), lb = linear(b);
  // sRGB to XYZ (D65), then to Lab.
  const double x = (0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / 0.95047;
  const double y = 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
  const double z = (0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / 1.08883;
  // Near zero a straight line replaces the cube root, whose slope would grow without bound and
  // exaggerate tiny differences between dark colours. Black gives 16/116 here, so its lightness is
  // 116 * 16/116 - 16 = 0.
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

/// The colours of the opaque pixels of the pictures, outline ink left out, each with the
/// share of the pixels it covers.
std::vector<std::pair<Lab, double>> coloursOf(const ArtBook& book, const std::vector<std::string>& paths) {
  std::map<std::uint32_t, double> counts;
  double n = 0;
  for (const std::string& path : paths) {
    const engine::Image* image = book.find(path);
    if (!image) continue;
    for (std::uint32_t p : image->pixels) {
      // Ink is matched on its colour bytes alone, so it is left out at any opacity. The key below
      // sets the low byte for the same reason: pixels that differ only in opacity count as one
      // colour.
      if (alpha(p) < 128 || (p | 0xFFu) == (colours::kInk | 0xFFu)) continue;
      counts[p | 0xFFu] += 1;
      ++n;
    }
  }
  std::vector<std::pair<Lab, double>> out;
  // n counts only the kept pixels, so the shares add up to 1 over all the pictures together.
  // Without a kept pixel the map is empty and the division never runs.
  for (const auto& [p, count] : counts) out.push_back({toLab(red(p), green(p), blue(p)), count / n});
  return out;
}

double distance(const Lab& a, const Lab& b) {
  return std::sqrt((a.l - b.l) * (a.l - b.l) + (a.a - b.a) * (a.a - b.a) + (a.b - b.b) * (a.b - b.b));
}

std::string roleOf(const std::string& sprite, int stage) {
  const std::string tiles = "Sprites/Tiles/Stage" + std::to_string(stage) + "/";
  // The slash after Ground keeps GroundShadow out; it gets no role, like the tiles of other
  // stages.
  if (sprite.rfind(tiles + "Ground/", 0) == 0) return "floor";
  if (sprite.rfind(tiles + "Wall/", 0) == 0 || sprite.rfind(tiles + "Pillar/", 0) == 0) return "wall";
  if (sprite.rfind("Sprites/Blocks/", 0) == 0) return "block";
  if (sprite.rfind("Sprites/Enemies/", 0) == 0) return "creature";
  return {};
}

}  // namespace

double colourDistance(std::uint32_t a, std::uint32_t b) {
  return distance(toLab(red(a), green(a), blue(a)), toLab(red(b), green(b), blue(b)));
}

StageLook stageLook(const std::filesystem::path& levelsFolder, int stage) {
  StageLook look;
  look.stage = stage;
  std::set<std::string> seen;
  for (int level = 1; level <= 7; ++level) {
    const auto path =
        levelsFolder / ("Stage " + std::to_string(stage) + "-" + std::to_string(level) + ".tmj");
    if (!std::filesystem::exists(path)) continue;
    // Only the tiles' sprite names are read here, so the map needs none of the game's tiles.
    const engine::TiledMap map = engine::TiledMapLoader::load(path.string());
    std::set<std::uint32_t> used;
    for (const auto& layer : map.layers)
      for (const auto& cell : layer.tiles) used.insert(cell.gid);
    for (std::uint32_t gid : used) {
      const auto desc = map.tileDescs.find(gid);
      if (desc == map.tileDescs.end()) continue;
      const std::string sprite = desc->second.properties.getString("sprite");
      // seen spans all the levels, so a sprite used in several maps or under several gids is
      // listed once.
      if (sprite.empty() || !seen.insert(sprite).second) continue;
      const std::string role = roleOf(sprite, stage);
      if (role == "floor") look.floors.push_back(sprite);
      if (role == "wall") look.walls.push_back(sprite);
      if (role == "block") look.blocks.push_back(sprite);
      if (role == "creature") look.creatures.push_back(sprite);
    }
  }
  for (auto* list : {&look.floors, &look.walls, &look.blocks, &look.creatures})
    std::sort(list->begin(), list->end());
  return look;
}

double contrastBetween(const ArtBook& book, const std::vector<std::string>& front,
                       const std::vector<std::string>& back) {
  // How far each of the front's pixels lies from the nearest colour the back shows much of
  // (a speck of a colour in the ground does not hide a figure), on average.
  std::vector<Lab> ground;
  // Of 256 counted pixels, 6 of one colour (2.3%) make it part of the ground and 5 (1.95%) do not.
  for (const auto& [colour, share] : coloursOf(book, back))
    if (share >= 0.02) ground.push_back(colour);
  // With nothing to measure against, 0 makes the pair fail; going on would leave nearest at 1e9
  // and let it pass.
  if (ground.empty()) return 0.0;
  double sum = 0.0;
  for (const auto& [colour, share] : coloursOf(book, front)) {
    double nearest = 1e9;
    for (const Lab& g : ground) nearest = std::min(nearest, distance(colour, g));
    // The shares add up to 1, so this is a weighted mean: three quarters of the pixels at 30 and
    // one quarter at 10 give 25.
    sum += nearest * share;
  }
  return sum;
}

std::vector<ContrastPair> stageContrast(const ArtBook& book, const StageLook& look) {
  std::vector<ContrastPair> pairs;
  auto pair = [&](const std::string& front, const std::vector<std::string>& frontPictures,
                  const std::string& back, const std::vector<std::string>& backPictures) {
    // An empty list drops the pair, so a stage without blocks is not reported as failing. Paths
    // the book lacks do not: they yield no colours, and the pair scores 0.
    if (frontPictures.empty() || backPictures.empty()) return;
    pairs.push_back({front, back, contrastBetween(book, frontPictures, backPictures)});
  };
  auto nameOf = [](const std::string& sprite) {
    // "Sprites/Enemies/Slime/Walk/Down/0" -> "Slime"
    const std::size_t from = sprite.find('/', sprite.find('/') + 1) + 1;
    return sprite.substr(from, sprite.find('/', from) - from);
  };
  const std::vector<std::pair<std::string, std::vector<std::string>>> figures = [&] {
    std::vector<std::pair<std::string, std::vector<std::string>>> f;
    // Each creature sprite is scored by itself, so one that blends into the floor is not averaged
    // away by the others.
    for (const std::string& creature : look.creatures) f.push_back({nameOf(creature), {creature}});
    f.push_back({"bomb", {"Sprites/Bomb/Fuse/0"}});
    for (const char* kind :
         {"Speed", "Fire", "Life", "BlockPass", "Bomb", "BombPass", "BombControl", "ExplosionPass"})
      f.push_back({std::string("power-up ") + kind, {std::string("Sprites/PowerUps/") + kind + "/0"}});
    f.push_back({"hero", {"Sprites/Players/DEFAULT1/Walk/Down/0"}});
    return f;
  }();
  for (const auto& [name, pictures] : figures) pair(name, pictures, "floor", look.floors);
  pair("blocks", look.blocks, "floor", look.floors);
  pair("blocks", look.blocks, "walls", look.walls);
  return pairs;
}

}  // namespace game::content
