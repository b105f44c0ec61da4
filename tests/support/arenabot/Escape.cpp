// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/arenabot/Escape.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace test_support::arenabot {

// Searches the bot's grid in two ways. One search advances through time, a layer for each cell's
// worth of walking, keeps the cells that stay safe, then scores those still reachable at the end
// and traces the best one back to its first step. The other spreads walking costs outward from
// goals and takes no account of timed danger. Both only read the World, so its contact, room and
// danger must be filled beforehand.
Plan survive(const World& w, Cell start, float t0, float until) {
  const float dt = 1.0f / std::max(1.0f, w.heroSpeed);
  const int steps = std::clamp(static_cast<int>(std::ceil((until - t0) / dt)), 2, 16);
  const std::size_t n = w.size();
  // In each layer -2 means not reached, -1 the start, and anything else the index of the cell
  // occupied one step earlier.
  std::vector<std::vector<int>> parent(static_cast<std::size_t>(steps) + 1, std::vector<int>(n, -2));
  parent[0][w.at(start)] = -1;
  for (int k = 0; k < steps; ++k) {
    const float a = t0 + static_cast<float>(k) * dt;
    for (std::size_t i = 0; i < n; ++i) {
      if (parent[static_cast<std::size_t>(k)][i] == -2) continue;
      const Cell c = w.cellAt(i);
      auto& next = parent[static_cast<std::size_t>(k) + 1];
      if (safeAt(w, c, a, a + dt)) {
        if (next[i] == -2) next[i] = static_cast<int>(i);
      }
      // A step needs the old cell only for its first half; the new one must be safe from 0.3 of
      // the step until just after arrival.
      if (!safeAt(w, c, a, a + 0.5f * dt)) continue;
      for (Cell d : kSteps) {
        const Cell m = c + d;
        if (w.blocked(m)) continue;
        if (!safeAt(w, m, a + 0.3f * dt, a + dt + 0.05f)) continue;
        if (next[w.at(m)] == -2) next[w.at(m)] = static_cast<int>(i);
      }
    }
  }
  Plan best;
  const auto& lastLayer = parent[static_cast<std::size_t>(steps)];
  for (std::size_t i = 0; i < n; ++i) {
    if (lastLayer[i] == -2) continue;
    const Cell c = w.cellAt(i);
    float score = std::min(w.contact[i], 6.0f) + 0.15f * static_cast<float>(std::min(w.room[i], 12));
    if (w.room[i] < 5 && w.contact[i] < 4.0f) score -= 2.0f;
    // Later dangers at the end cell count against it.
    if (overlaps(w.danger[i], until, until + 2.0f)) score -= 3.0f;
    score -= 0.05f * static_cast<float>(manhattan(c, start));
    if (score > best.score) {
      best.ok = true;
      best.score = score;
      best.last = c;
      std::size_t at = i;
      // Stops at layer 1, so `first` is where the first step ends, which is `start` itself when
      // waiting is best.
      for (int k = steps; k > 1; --k) at = static_cast<std::size_t>(parent[static_cast<std::size_t>(k)][at]);
      best.first = w.cellAt(at);
    }
  }
  return best;
}

// Walking distances to the nearest of `goals` over cells a hero can walk, cells near
// creatures costing extra.
std::vector<int> distanceTo(const World& w, const std::vector<Cell>& goals) {
  std::vector<int> dist(w.size(), std::numeric_limits<int>::max());
  std::deque<Cell> todo;
  for (Cell g : goals) {
    if (!w.in(g) || w.blocked(g)) continue;
    if (dist[w.at(g)] == 0) continue;
    dist[w.at(g)] = 0;
    todo.push_back(g);
  }
  // A few passes of relaxation stand in for a priority queue: costs are 1 or 4.
  while (!todo.empty()) {
    const Cell c = todo.front();
    todo.pop_front();
    for (Cell d : kSteps) {
      const Cell m = c + d;
      if (w.blocked(m) && !(m == w.hero)) continue;
      // Charged for the cell being reached, so a goal costs nothing itself.
      const int cost = w.contact[w.at(m)] < 1.0f ? 4 : 1;
      const int nd = dist[w.at(c)] + cost;
      if (nd < dist[w.at(m)]) {
        dist[w.at(m)] = nd;
        todo.push_back(m);
      }
    }
  }
  return dist;
}

}  // namespace test_support::arenabot
