// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/arenabot/ChaseSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>

namespace test_support::arenabot {

namespace {

// Searches for a way to keep the hero alive by advancing time one hero step at a time and keeping
// a layer of reachable cells for each step. Every node carries its own copy of the followers,
// because where they stand depends on the way the hero took. Distance fields are worked out once
// per hero cell and shared by all nodes. The end cells are then scored, and the parent links lead
// back from the best one to the first step.
constexpr int kFar = std::numeric_limits<int>::max();
// Followers move in slices of this many seconds: fine enough for bodies 0.8 wide.
constexpr float kSliceTime = 1.0f / 30.0f;
// A follower decides again this far past the centre where it last decided.
constexpr float kDecideAfter = 0.95f;
// Bodies of hero and creature are 0.8 wide: they touch when both offsets are below that.
constexpr float kTouch = 0.86f;

// The order a follower weighs its neighbours in; the first nearest wins.
struct Heading {
  Cell step;
  int dir;
};
// The numbers are indexes into kSteps, so right is 1 and left is 3; each must match its step.
constexpr std::array<Heading, 4> kFieldOrder{{{{1, 0}, 1}, {{-1, 0}, 3}, {{0, 1}, 0}, {{0, -1}, 2}}};

struct Follower {
  Vec2 pos;
  // Centre of the cell of the last decision; `passed` measures from here.
  Vec2 last;
  int dir = 4;
  float speed = 1.0f;
  float harmless = 0.0f;
  float weight = 1.0f;
  bool ghost = false;
  bool alive = true;
};

// Distance fields to the hero over the cells followers may walk, one per hero cell.
class Fields {
 public:
  explicit Fields(const World& w) : w_(w), fields_(w.size()) {}

  // Breadth first from the hero, so the first distance written to a cell is its shortest. An empty
  // vector marks a field not yet made. `hero` must lie on the board; its own cell gets 0 even when
  // a bomb is on it, and cells without a way stay at kFar.
  const std::vector<int>& to(Cell hero) {
    std::vector<int>& f = fields_[w_.at(hero)];
    if (!f.empty()) return f;
    f.assign(w_.size(), kFar);
    std::deque<Cell> todo{hero};
    f[w_.at(hero)] = 0;
    while (!todo.empty()) {
      const Cell c = todo.front();
      todo.pop_front();
      for (Cell d : kSteps) {
        const Cell n = c + d;
        if (w_.blocked(n) || f[w_.at(n)] != kFar) continue;
        f[w_.at(n)] = f[w_.at(c)] + 1;
        todo.push_back(n);
      }
    }
    return f;
  }

 private:
  const World& w_;
  std::vector<std::vector<int>> fields_;
};

// Heading right from a centre at x = 2.5, a follower decides again beyond 3.45. That is already in
// cell 3, so snapping to the centre of its cell moves it on to 3.5 and not back. A heading of 4
// means standing still and asks for a decision in every slice.
bool passed(Vec2 p, Vec2 last, int dir) {
  switch (dir) {
    case 0:
      return p.y > last.y + kDecideAfter;
    case 1:
      return p.x > last.x + kDecideAfter;
    case 2:
      return p.y < last.y - kDecideAfter;
    case 3:
      return p.x < last.x - kDecideAfter;
    default:
      return true;
  }
}

// The heading a follower takes at the centre of `at`.
int decide(const World& w, const Follower& f, Cell at, Cell hero, const std::vector<int>& field) {
  int best = -1;
  int value = kFar;
  for (const Heading& h : kFieldOrder) {
    const Cell n = at + h.step;
    if (!w.in(n)) continue;
    if (n == hero && !w.bomb[w.at(n)]) return h.dir;
    const int d = field[w.at(n)];
    // Zero is the hero's own cell, which gets this far only with a bomb on it, so a follower does
    // not step there. Blocked cells hold kFar and fail the second test.
    if (d > 0 && d < value) {
      value = d;
      best = h.dir;
    }
  }
  if (best >= 0) return best;
  // No way to the hero: it wanders; foreseen as going straight on while it can.
  auto stops = [&](Cell n) {
    return f.ghost ? !w.in(n) || w.wall[w.at(n)] || w.bomb[w.at(n)] : w.blocked(n);
  };
  if (f.dir >= 0 && f.dir < 4 && !stops(at + kSteps[static_cast<std::size_t>(f.dir)])) return f.dir;
  for (int d = 0; d < 4; ++d)
    if (!stops(at + kSteps[static_cast<std::size_t>(d)])) return d;
  return 4;
}

struct Node {
  Cell cell;
  int parent = -1;
  std::vector<Follower> followers;
  float caught = 0.0f;
  float key = -kNever;
};

class Chase {
 public:
  Chase(const World& w) : w_(w), fields_(w) {}

  // Moves the followers of `n` on while the hero walks from `a` to `b` (body positions)
  // between times t and t + span, the field still pointing at `heroCell` until the hero
  // arrives; false when one touches the hero.
  bool advance(Node& n, Vec2 a, Vec2 b, Cell heroCell, Cell arrive, float t, float span) {
    // Rounded up, so a slice never exceeds kSliceTime: a span of 0.25 s gives 8 slices of 0.03125
    // s.
    const int slices = std::max(1, static_cast<int>(std::ceil(span / kSliceTime)));
    const float h = span / static_cast<float>(slices);
    for (int s = 0; s < slices; ++s) {
      const float at = t + static_cast<float>(s + 1) * h;
      const float k = static_cast<float>(s + 1) / static_cast<float>(slices);
      const Vec2 hero = a + (b - a) * k;
      // Only the last slice aims at the new cell; before it the followers still chase the cell the
      // hero is leaving.
      const Cell fieldCell = s + 1 == slices ? arrive : heroCell;
      const std::vector<int>& field = fields_.to(fieldCell);
      for (Follower& f : n.followers) {
        if (!f.alive) continue;
        if (f.harmless > 0.0f) f.harmless -= h;
        if (f.dir > 3 || passed(f.pos, f.last, f.dir)) {
          const Cell c = cellOf(f.pos);
          f.pos = centreOf(c);
          f.last = f.pos;
          f.dir = decide(w_, f, c, fieldCell, field);
        }
        if (f.dir <= 3) {
          const Cell d = kSteps[static_cast<std::size_t>(f.dir)];
          f.pos = f.pos + Vec2{static_cast<float>(d.x), static_cast<float>(d.y)} * (f.speed * h);
        }
        const Cell c = cellOf(f.pos);
        // Burning is tested before touching, so a follower caught in this slice can no longer harm
        // the hero.
        if (w_.in(c) && overlaps(w_.danger[w_.at(c)], at - h, at)) {
          f.alive = false;
          n.caught += f.weight;
          continue;
        }
        // On a touch the node is left half advanced, so callers must drop it.
        if (f.harmless <= 0.0f && std::abs(f.pos.x - hero.x) < kTouch && std::abs(f.pos.y - hero.y) < kTouch)
          return false;
      }
    }
    return true;
  }

  Fields& fields() { return fields_; }

 private:
  const World& w_;
  Fields fields_;
};

}  // namespace

bool hasFollowers(const World& w) {
  for (const Creature& cr : w.creatures)
    if (cr.followsField) return true;
  return false;
}

// Reads `danger`, `wanderContact` and `room`, so these must be filled in `w` beforehand.
Plan surviveChased(const World& w, Vec2 heroNow, Cell start, float t0, float until) {
  if (!hasFollowers(w)) return survive(w, start, t0, until);
  const float dt = 1.0f / std::max(1.0f, w.heroSpeed);
  // One step is the time to cross a cell. At speed 3, from 0.5 to 3.0 s takes 8 steps; the cap of
  // 16 limits the work, and a longer wait is then searched only in part.
  const int steps = std::clamp(static_cast<int>(std::ceil((until - t0) / dt)), 2, 16);
  Chase chase(w);
  const Cell heroCell = w.in(cellOf(heroNow)) ? cellOf(heroNow) : start;

  Node first;
  first.cell = start;
  {
    const std::vector<int>& now = chase.fields().to(heroCell);
    // Followers too far off to matter are left out to save work: with `until` at 3 s, those more
    // than 12.6 steps away.
    const float reach = until * 3.2f + 3.0f;
    for (const Creature& cr : w.creatures) {
      if (!cr.followsField) continue;
      const Cell at = cellOf(cr.pos);
      int d = w.in(at) ? now[w.at(at)] : kFar;
      // A follower's own cell may be blocked and have no distance, so its neighbours count too.
      // Testing for kFar first keeps the + 1 from overflowing.
      for (Cell s : kSteps)
        if (w.in(at + s) && now[w.at(at + s)] != kFar) d = std::min(d, now[w.at(at + s)] + 1);
      if (static_cast<float>(d) > reach) continue;
      Follower f;
      f.pos = cr.pos;
      f.last = cr.lastCentre;
      f.dir = cr.dir;
      f.speed = cr.speed;
      f.harmless = cr.harmlessFor;
      f.ghost = cr.ghost;
      f.weight = cr.blinks ? 0.5f : 1.0f;
      first.followers.push_back(f);
    }
  }
  if (t0 > 0.0f && !safeFromWanderers(w, start, 0.0f, t0 + 0.3f)) return {};
  // Even with `t0` at zero one slice is played, so a follower already touching the hero rules the
  // start out.
  if (!chase.advance(first, heroNow, centreOf(start), heroCell, start, 0.0f, std::max(t0, kSliceTime)))
    return {};

  const std::size_t n = w.size();
  std::vector<std::vector<Node>> layers(static_cast<std::size_t>(steps) + 1);
  // Index in the next layer of the node kept for each cell, or -1. With one node per cell a layer
  // cannot outgrow the board.
  std::vector<int> slot(n, -1);
  layers[0].push_back(std::move(first));
  for (int k = 0; k < steps; ++k) {
    const float a = t0 + static_cast<float>(k) * dt;
    auto& next = layers[static_cast<std::size_t>(k) + 1];
    std::fill(slot.begin(), slot.end(), -1);
    for (int p = 0; p < static_cast<int>(layers[static_cast<std::size_t>(k)].size()); ++p) {
      const Node& from = layers[static_cast<std::size_t>(k)][static_cast<std::size_t>(p)];
      const Cell c = from.cell;
      // -1 is waiting. It skips the test for blocked cells, so the hero may stay on a bomb it
      // stands on but not walk onto one.
      for (int m = -1; m < 4; ++m) {
        const Cell to = m < 0 ? c : c + kSteps[static_cast<std::size_t>(m)];
        if (m < 0) {
          if (!safeFromWanderers(w, c, a, a + dt)) continue;
        } else {
          if (w.blocked(to)) continue;
          // The body straddles both cells on the way, so their times overlap: with a = 1 and dt =
          // 1/3, the old cell must be safe until 1.17 and the new one from 1.1 to 1.38.
          if (!safeFromWanderers(w, c, a, a + 0.5f * dt) ||
              !safeFromWanderers(w, to, a + 0.3f * dt, a + dt + 0.05f))
            continue;
        }
        Node node;
        node.cell = to;
        node.parent = p;
        node.followers = from.followers;
        node.caught = from.caught;
        if (!chase.advance(node, centreOf(c), centreOf(to), c, to, a, dt)) continue;
        float gap = 8.0f;
        for (const Follower& f : node.followers)
          if (f.alive) gap = std::min(gap, static_cast<float>(manhattan(cellOf(f.pos), to)));
        // The gap is at most 8, so a whole catch outweighs any distance. Half a catch does not:
        // 0.5 caught at gap 2 gives 7, less than none caught at gap 8.
        node.key = 10.0f * node.caught + gap;
        int& s = slot[w.at(to)];
        if (s < 0) {
          s = static_cast<int>(next.size());
          next.push_back(std::move(node));
        } else if (node.key > next[static_cast<std::size_t>(s)].key) {
          next[static_cast<std::size_t>(s)] = std::move(node);
        }
      }
    }
    if (next.empty()) return {};
  }

  Plan best;
  const auto& last = layers[static_cast<std::size_t>(steps)];
  for (int i = 0; i < static_cast<int>(last.size()); ++i) {
    const Node& node = last[static_cast<std::size_t>(i)];
    const std::size_t at = w.at(node.cell);
    // How far the followers still left would have to walk to the end cell.
    const std::vector<int>& field = chase.fields().to(node.cell);
    int gap = 10;
    for (const Follower& f : node.followers)
      if (f.alive && w.in(cellOf(f.pos))) gap = std::min(gap, field[w.at(cellOf(f.pos))]);
    // With no wanderer near, wide room, no follower within 10 steps and one caught, this gives 6 +
    // 1.8 + 5 + 4 = 16.8.
    float score = std::min(w.wanderContact[at], 6.0f) + 0.15f * static_cast<float>(std::min(w.room[at], 12)) +
                  0.5f * static_cast<float>(gap) + 4.0f * node.caught;
    if (w.room[at] < 5 && (w.wanderContact[at] < 4.0f || gap < 5)) score -= 2.0f;
    // Danger soon after the end only costs points, since the hero may still walk on by then.
    if (overlaps(w.danger[at], until, until + 2.0f)) score -= 3.0f;
    score -= 0.05f * static_cast<float>(manhattan(node.cell, start));
    if (score > best.score) {
      best.ok = true;
      best.score = score;
      best.last = node.cell;
      best.caught = node.caught;
      int idx = i;
      // Stops at layer 1, whose cell is the first step to take; it equals `start` when the plan
      // begins by waiting.
      for (int k = steps; k > 1; --k)
        idx = layers[static_cast<std::size_t>(k)][static_cast<std::size_t>(idx)].parent;
      best.first = layers[1][static_cast<std::size_t>(idx)].cell;
    }
  }
  return best;
}

}  // namespace test_support::arenabot
