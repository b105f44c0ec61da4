// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/ChaserRelease.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace game {

namespace {

// Picks the starting cells for a group of chasers. One pass turns the grid's free cells into
// places with their step distances to the release point and to the nearest hero; these are
// filtered by hero distance, sorted, and handed out in order as cell centres.
struct Place {
  int x = 0, y = 0;  // tile cell
  int toRelease = 0;
  int toHero = 0;
};

// Floor and not a plain cast: -7.5 lies in cell -8, where truncation would give -7.
int cellOf(float v) { return static_cast<int>(std::floor(v)); }

}  // namespace

std::vector<engine::Vec2> chaserStarts(const GameMapGrid& grid, engine::Vec3i origin, engine::Vec2 release,
                                       const std::vector<engine::Vec2>& heroes, int count) {
  std::vector<engine::Vec2> out;
  if (count <= 0) return out;
  std::vector<Place> free;
  const int rx = cellOf(release.x), ry = cellOf(release.y);
  for (int gx = 0; gx < grid.lengthX(); ++gx)
    for (int gy = 0; gy < grid.lengthY(); ++gy) {
      if (grid(gx, gy) != u'.') continue;
      // The hero distance starts at the largest int, so without heroes every free cell counts as
      // far enough.
      Place p{gx + origin.x, gy + origin.y, 0, std::numeric_limits<int>::max()};
      p.toRelease = std::abs(p.x - rx) + std::abs(p.y - ry);
      for (const engine::Vec2& h : heroes)
        p.toHero = std::min(p.toHero, std::abs(p.x - cellOf(h.x)) + std::abs(p.y - cellOf(h.y)));
      free.push_back(p);
    }
  if (free.empty()) return std::vector<engine::Vec2>(static_cast<std::size_t>(count), release);

  auto centre = [](const Place& p) {
    return engine::Vec2{static_cast<float>(p.x) + 0.5f, static_cast<float>(p.y) + 0.5f};
  };
  auto readingOrder = [](const Place& a, const Place& b) { return a.y != b.y ? a.y > b.y : a.x < b.x; };
  std::vector<Place> wide;
  // Strictly more: a cell 3 steps from a hero is dropped, one at 4 is kept.
  for (const Place& p : free)
    if (p.toHero > kChaserHeroDistance) wide.push_back(p);
  if (wide.empty()) {
    // Every free cell is near a hero: as far from them as there is.
    std::sort(free.begin(), free.end(), [&](const Place& a, const Place& b) {
      return a.toHero != b.toHero ? a.toHero > b.toHero : readingOrder(a, b);
    });
    wide = free;
  } else {
    std::sort(wide.begin(), wide.end(), [&](const Place& a, const Place& b) {
      return a.toRelease != b.toRelease ? a.toRelease < b.toRelease : readingOrder(a, b);
    });
  }
  // The index wraps round: 4 cells for 6 chasers give cells 0, 1, 2, 3, 0, 1.
  for (int i = 0; i < count; ++i) out.push_back(centre(wide[static_cast<std::size_t>(i) % wide.size()]));
  return out;
}

}  // namespace game
