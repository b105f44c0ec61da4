// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/arenabot/CreatureWalks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace test_support::arenabot {

namespace {

// Plays out many random walks of one creature over a fixed board and then measures what share of
// them enters marked cells within a span of time. Each walk is a list of cells, one per slice of
// kSlice seconds, so an index into it stands for a time. Creatures turn only at cell centres.
float nextCentre(float t, int sign) {
  return sign > 0 ? std::floor(t - 0.5f + 1e-3f) + 1.5f : std::ceil(t - 0.5f - 1e-3f) - 0.5f;
}

}  // namespace

Walks sampleWalks(const World& w, const Creature& cr, float horizon, int runs, std::mt19937& rng) {
  const int slices = static_cast<int>(std::ceil(horizon / kSlice)) + 1;
  Walks out(static_cast<std::size_t>(runs));
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  auto stops = [&](Cell n) {
    return cr.ghost ? !w.in(n) || w.wall[w.at(n)] || w.bomb[w.at(n)] : w.blocked(n);
  };
  for (auto& walk : out) {
    walk.reserve(static_cast<std::size_t>(slices));
    Vec2 p = cr.pos;
    int dir = cr.dir;
    bool moving = false;
    Vec2 goal = p;
    if (dir >= 0 && dir < 4) {
      const Cell d = kSteps[static_cast<std::size_t>(dir)];
      // Going right from x = 2.3 the goal is 2.5, and from 2.5 it is 3.5; the small tolerance
      // keeps a creature resting on a centre from choosing that same centre.
      goal = d.x != 0 ? Vec2{nextCentre(p.x, d.x), centreOf(cellOf(p)).y}
                      : Vec2{centreOf(cellOf(p)).x, nextCentre(p.y, d.y)};
      moving = !stops(cellOf(goal));
    }
    float still = cr.harmlessFor;
    for (int s = 0; s < slices; ++s) {
      // Recorded before moving, so entry `s` is the place at `s` * kSlice.
      walk.push_back(cellOf(p));
      float budget = cr.speed * kSlice;
      if (still > 0.0f) {
        still -= kSlice;
        continue;
      }
      // Distance left over after reaching a centre goes into the next leg; the guard bounds the
      // legs per slice.
      for (int guard = 0; guard < 4 && budget > 1e-4f; ++guard) {
        if (!moving) {
          const Cell at = cellOf(p);
          std::array<float, 4> weight{};
          float sum = 0.0f;
          for (int d = 0; d < 4; ++d) {
            if (stops(at + kSteps[static_cast<std::size_t>(d)])) continue;
            // With all four ways open the weights add up to 1: 0.55 ahead, 0.175 to each side and
            // 0.10 back.
            float x = 0.175f;
            if (dir >= 0 && dir < 4) {
              if (d == dir) x = 0.55f;
              if (d == (dir + 2) % 4) x = 0.10f;
            }
            if (cr.chase > 0.0f) {
              const Cell n = at + kSteps[static_cast<std::size_t>(d)];
              if (manhattan(n, w.hero) < manhattan(at, w.hero)) x += cr.chase;
            }
            weight[static_cast<std::size_t>(d)] = x;
            sum += x;
          }
          // Shut in on all sides, it stays put and tries again in the next slice.
          if (sum <= 0.0f) break;
          float r = u(rng) * sum;
          for (int d = 0; d < 4; ++d) {
            if (weight[static_cast<std::size_t>(d)] <= 0.0f) continue;
            // Set before the subtraction, so if rounding leaves `r` above zero the last open way
            // stands.
            dir = d;
            r -= weight[static_cast<std::size_t>(d)];
            if (r <= 0.0f) break;
          }
          goal = centreOf(at + kSteps[static_cast<std::size_t>(dir)]);
          p = centreOf(at);
          moving = true;
        }
        const float left = Vec2::distance(p, goal);
        // Also takes the case of no distance left, which would divide by zero below.
        if (budget >= left) {
          p = goal;
          budget -= left;
          moving = false;
        } else {
          p = p + (goal - p) * (budget / left);
          budget = 0.0f;
        }
      }
    }
  }
  return out;
}

// The share of `walks` that are in a marked cell some time in [from, to].
float shareIn(const Walks& walks, const std::vector<int>& mark, int stamp, const World& w, float from,
              float to) {
  if (walks.empty()) return 0.0f;
  // Rounded outwards to whole slices, so a walk that only brushes the span counts as well.
  const int a = std::max(0, static_cast<int>(std::floor(from / kSlice)));
  const int b = static_cast<int>(std::ceil(to / kSlice));
  int hits = 0;
  for (const auto& walk : walks) {
    for (int s = a; s <= b && s < static_cast<int>(walk.size()); ++s) {
      const Cell c = walk[static_cast<std::size_t>(s)];
      // Marks with another stamp are ignored, so `mark` can be reused without clearing it.
      if (w.in(c) && mark[w.at(c)] == stamp) {
        ++hits;
        break;
      }
    }
  }
  return static_cast<float>(hits) / static_cast<float>(walks.size());
}

}  // namespace test_support::arenabot
