// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/arenabot/BotWorld.h"

#include <algorithm>
#include <cctype>
#include <deque>

#include "game/enemies/BossFire.h"
#include "game/planner/DangerMap.h"
#include "game/player/Bomb.h"

namespace test_support::arenabot {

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

// The bombs' blasts, chains included, as the planner reckons them: every bomb on its fuse
// or set off by a blast, fire or fireball that reaches it, and the harm already known
// (blasts burning, fire, fireballs) kept as it is.
void addBombDanger(World& w) {
  static game::planner::Board board;
  static game::planner::DangerMap map;
  board.reset({w.x0, w.y0}, w.w, w.h);
  for (std::size_t i = 0; i < w.size(); ++i) {
    const Cell c = w.cellAt(i);
    if (w.wall[i]) board.setWall({c.x, c.y});
    if (w.block[i]) board.setBlock({c.x, c.y});
  }
  for (const BombInfo& b : w.bombs) board.addBomb({{b.cell.x, b.cell.y}, b.fuse, b.range, 0, b.remote});
  for (std::size_t i = 0; i < w.size(); ++i) {
    const Cell c = w.cellAt(i);
    for (const Window& x : w.baseDanger[i]) board.addHazard({c.x, c.y}, x.from, x.to);
  }
  map.build(board, {kBlastLife, game::Bomb::kChainDelay, 0.1f});
  w.danger = w.baseDanger;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const Cell c = w.cellAt(i);
    const game::planner::DangerMap::Window* first = nullptr;
    const int n = map.windowsAt({c.x, c.y}, first);
    for (int k = 0; k < n; ++k) w.danger[i].push_back({first[k].from, first[k].to});
  }
}

// Earliest times creatures can touch a hero at each cell.
void addContact(World& w) {
  w.contact.assign(w.size(), kNever);
  w.wanderContact.assign(w.size(), kNever);
  for (const Creature& cr : w.creatures) {
    if (cr.speed <= 0.0f) continue;
    std::vector<float>& touch = cr.followsField ? w.contact : w.wanderContact;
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
    auto stops = [&](Cell n) {
      return cr.ghost ? !w.in(n) || w.wall[w.at(n)] || w.bomb[w.at(n)] : w.blocked(n);
    };
    seed(here, cr.harmlessFor);
    if (cr.dir >= 0 && cr.dir < 4) {
      const Cell next = here + kSteps[static_cast<std::size_t>(cr.dir)];
      if (!stops(next)) seed(next, cr.harmlessFor + Vec2::distance(cr.pos, centreOf(next)) / cr.speed);
    }
    const float step = 1.0f / cr.speed;
    while (!todo.empty()) {
      const Cell c = todo.front();
      todo.pop_front();
      for (Cell d : kSteps) {
        const Cell n = c + d;
        if (stops(n)) continue;
        const float t = arrive[w.at(c)] + step;
        if (t < arrive[w.at(n)]) {
          arrive[w.at(n)] = t;
          todo.push_back(n);
        }
      }
    }
    // Bodies touch when their centres come within about 0.9 of a cell.
    for (std::size_t i = 0; i < w.size(); ++i)
      if (arrive[i] < kNever) touch[i] = std::min(touch[i], arrive[i] - 0.9f / cr.speed);
    // Standing between two cells it touches both now.
    if (cr.harmlessFor <= 0.0f) {
      for (Cell d : kSteps) {
        const Cell n = cellOf(cr.pos + Vec2{static_cast<float>(d.x), static_cast<float>(d.y)} * 0.45f);
        if (w.in(n)) touch[w.at(n)] = std::min(touch[w.at(n)], 0.0f);
      }
    }
  }
  for (std::size_t i = 0; i < w.size(); ++i) w.contact[i] = std::min(w.contact[i], w.wanderContact[i]);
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

bool safeFromWanderers(const World& w, Cell c, float a, float b) {
  if (!w.in(c)) return false;
  if (overlaps(w.danger[w.at(c)], a, b)) return false;
  return w.wanderContact[w.at(c)] > std::min(b, w.fear) + 0.05f;
}

std::string drawBoard(const World& w) {
  std::string out;
  for (int y = w.y0 + w.h - 1; y >= w.y0; --y) {
    std::string row;
    for (int x = w.x0; x < w.x0 + w.w; ++x) {
      const Cell c{x, y};
      const std::size_t i = w.at(c);
      char ch = w.wall[i] ? '#' : w.block[i] ? '+' : w.bomb[i] ? 'o' : '.';
      if (ch == '.' && overlaps(w.danger[i], 0.0f, 0.6f)) ch = '*';
      if (w.portal && *w.portal == c && ch == '.') ch = 'P';
      for (Cell b : w.boosts)
        if (b == c && ch == '.') ch = '$';
      for (const Creature& cr : w.creatures)
        if (cellOf(cr.pos) == c && !cr.name.empty())
          ch = cr.harmlessFor > 0.0f ? static_cast<char>(std::tolower(cr.name[0])) : cr.name[0];
      if (w.hero == c) ch = '@';
      row += ch;
    }
    out += row + '\n';
  }
  return out;
}

}  // namespace test_support::arenabot
