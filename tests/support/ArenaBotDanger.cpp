// When each cell is deadly: bombs' blasts with their chains, fire, and the earliest touch
// of every creature; and how much room a hero has around each cell.
#include <algorithm>
#include <deque>
#include <limits>

#include "game/enemies/BossFire.h"
#include "support/ArenaBotWorld.h"

namespace test_support::arena_bot {

// Cells a blast of `range` from `origin` reaches, the origin included; arms stop before a
// wall, a block or another bomb. `chained` gets the bombs an arm runs into.
std::vector<Cell> blastCells(const World& w, Cell origin, int range, std::vector<Cell>* chained,
                             std::vector<Cell>* blocks) {
  std::vector<Cell> out{origin};
  for (Cell d : kSteps) {
    Cell c = origin;
    for (int i = 1; i <= range; ++i) {
      c = c + d;
      if (!w.in(c) || w.wall[w.at(c)]) break;
      if (w.block[w.at(c)]) {
        if (blocks) blocks->push_back(c);
        break;
      }
      if (w.bomb[w.at(c)]) {
        if (chained) chained->push_back(c);
        break;
      }
      out.push_back(c);
    }
  }
  // A blast piece touches the bombs of the cells beside it, and they go off too.
  if (chained)
    for (Cell c : out)
      for (Cell d : kSteps)
        if (w.in(c + d) && w.bomb[w.at(c + d)] && !(c + d == origin)) chained->push_back(c + d);
  return out;
}

// Cells a boss's fire cross covers around `origin` (not the origin itself).
std::vector<Cell> fireCells(const World& w, Cell origin) {
  std::vector<Cell> out;
  for (Cell d : kSteps) {
    Cell c = origin;
    for (int i = 1; i <= game::kFireArmLength; ++i) {
      c = c + d;
      if (w.blocked(c)) break;
      out.push_back(c);
    }
  }
  return out;
}

void addDanger(World& w, Cell c, float from, float to) {
  if (!w.in(c)) return;
  w.danger[w.at(c)].push_back({std::max(0.0f, from), to});
}

// The bombs' blasts, chains included: a bomb an arm runs into goes off with it.
void addBombDanger(World& w) {
  w.danger = w.baseDanger;
  std::vector<float> t(w.bombs.size());
  for (std::size_t i = 0; i < w.bombs.size(); ++i) {
    t[i] = w.bombs[i].fuse;
    // Blasts, boss fire and fireballs that reach a bomb set it off.
    if (w.in(w.bombs[i].cell))
      for (const Window& x : w.baseDanger[w.at(w.bombs[i].cell)]) t[i] = std::min(t[i], x.from + 0.03f);
  }
  for (std::size_t round = 0; round < w.bombs.size(); ++round) {
    bool changed = false;
    for (std::size_t i = 0; i < w.bombs.size(); ++i) {
      if (t[i] >= kNever) continue;
      std::vector<Cell> chained;
      blastCells(w, w.bombs[i].cell, w.bombs[i].range, &chained);
      for (Cell c : chained)
        for (std::size_t j = 0; j < w.bombs.size(); ++j)
          if (w.bombs[j].cell == c && t[j] > t[i] + 0.03f) {
            t[j] = t[i] + 0.03f;
            changed = true;
          }
    }
    if (!changed) break;
  }
  for (std::size_t i = 0; i < w.bombs.size(); ++i) {
    if (t[i] >= kNever) continue;
    for (Cell c : blastCells(w, w.bombs[i].cell, w.bombs[i].range))
      addDanger(w, c, t[i] - 0.1f, t[i] + kBlastLife);
  }
}

// Earliest times creatures can touch a hero at each cell.
void addContact(World& w) {
  w.contact.assign(w.size(), kNever);
  for (const Creature& cr : w.creatures) {
    if (cr.speed <= 0.0f) continue;
    std::vector<float> arrive(w.size(), kNever);
    std::deque<Cell> todo;
    auto seed = [&](Cell c, float t) {
      if (!w.in(c)) return;
      if (t < arrive[w.at(c)]) {
        arrive[w.at(c)] = t;
        todo.push_back(c);
      }
    };
    const Cell here = cellOf(cr.pos);
    seed(here, cr.harmlessFor);
    if (cr.dir >= 0 && cr.dir < 4) {
      const Cell next = here + kSteps[static_cast<std::size_t>(cr.dir)];
      if (!w.blocked(next)) seed(next, cr.harmlessFor + Vec2::distance(cr.pos, centreOf(next)) / cr.speed);
    }
    const float step = 1.0f / cr.speed;
    while (!todo.empty()) {
      const Cell c = todo.front();
      todo.pop_front();
      for (Cell d : kSteps) {
        const Cell n = c + d;
        if (w.blocked(n)) continue;
        const float t = arrive[w.at(c)] + step;
        if (t < arrive[w.at(n)]) {
          arrive[w.at(n)] = t;
          todo.push_back(n);
        }
      }
    }
    // Bodies touch when their centres come within about 0.9 of a cell.
    for (std::size_t i = 0; i < w.size(); ++i)
      if (arrive[i] < kNever) w.contact[i] = std::min(w.contact[i], arrive[i] - 0.9f / cr.speed);
    // Standing between two cells it touches both now.
    if (cr.harmlessFor <= 0.0f) {
      for (Cell d : kSteps) {
        const Cell n = cellOf(cr.pos + Vec2{static_cast<float>(d.x), static_cast<float>(d.y)} * 0.45f);
        if (w.in(n)) w.contact[w.at(n)] = std::min(w.contact[w.at(n)], 0.0f);
      }
    }
  }
}

void addRoom(World& w) {
  w.room.assign(w.size(), 0);
  std::vector<int> seen(w.size(), -1);
  for (std::size_t i = 0; i < w.size(); ++i) {
    const Cell start = w.cellAt(i);
    if (w.blocked(start) && !(start == w.hero)) continue;
    std::vector<std::pair<Cell, int>> todo{{start, 0}};
    seen[i] = static_cast<int>(i);
    int count = 0;
    for (std::size_t k = 0; k < todo.size(); ++k) {
      auto [c, d] = todo[k];
      ++count;
      if (d == 3) continue;
      for (Cell s : kSteps) {
        const Cell m = c + s;
        if (w.blocked(m) || seen[w.at(m)] == static_cast<int>(i)) continue;
        seen[w.at(m)] = static_cast<int>(i);
        todo.push_back({m, d + 1});
      }
    }
    w.room[i] = count;
  }
}

bool overlaps(const std::vector<Window>& ws, float a, float b) {
  for (const Window& x : ws)
    if (x.from < b && a < x.to) return true;
  return false;
}

// A hero at `c` from time a to b: no blast, fire or fireball there meanwhile, and no creature
// able to touch it in the time that can be foreseen.
bool safeAt(const World& w, Cell c, float a, float b) {
  if (!w.in(c)) return false;
  if (overlaps(w.danger[w.at(c)], a, b)) return false;
  return w.contact[w.at(c)] > std::min(b, w.fear) + 0.05f;
}

}  // namespace test_support::arena_bot
