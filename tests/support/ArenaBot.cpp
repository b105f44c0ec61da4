// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ArenaBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tilemap/Tilemap.h"
#include "game/enemies/Baburuzu.h"
#include "game/enemies/BaseBoss.h"
#include "game/enemies/BlackDetonaut.h"
#include "game/enemies/BossFire.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EvilDetonaut.h"
#include "game/enemies/FireBall.h"
#include "game/enemies/Spidfire.h"
#include "game/enemies/WrapMan.h"
#include "game/persistence/LayerNames.h"
#include "game/planner/DangerMap.h"
#include "game/player/Bomb.h"
#include "game/player/Player.h"
#include "game/streams/GameStateStream.h"
#include "game/world/Portal.h"

namespace test_support {
namespace {

using Cell = ArenaBot::Cell;
using engine::Vec2;

// Steps in the game's direction order: UP, RIGHT, DOWN, LEFT.
constexpr std::array<Cell, 4> kSteps{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
constexpr float kNever = 1e9f;
// A blast piece lives for its animation, half a second.
constexpr float kBlastLife = 0.55f;
// Boss fire burns for a second and a half.
constexpr float kFireLife = 1.6f;
// Creatures wander: how far ahead their touch is feared.
constexpr float kFearHorizon = 1.4f;

Cell operator+(Cell a, Cell b) { return {a.x + b.x, a.y + b.y}; }
Cell cellOf(Vec2 p) { return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))}; }
Vec2 centreOf(Cell c) { return {static_cast<float>(c.x) + 0.5f, static_cast<float>(c.y) + 0.5f}; }
int manhattan(Cell a, Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

struct Window {
  float from = 0.0f;
  float to = 0.0f;
};

struct BombInfo {
  Cell cell;
  float fuse = kNever;
  int range = 1;
  bool remote = false;
  /// Seconds since it was laid.
  float age = 0.0f;
};

struct Creature {
  Vec2 pos;
  int dir = 4;
  float speed = 1.0f;
  /// Seconds before it can touch anyone (a flickering boss).
  float harmlessFor = 0.0f;
  bool target = true;
  float weight = 0.5f;
  float chase = 0.0f;
  /// Walks through breakable blocks.
  bool ghost = false;
  /// Whether a blast that starts `t` seconds from now can hurt it.
  std::function<bool(float)> vulnerableAt = [](float) { return true; };
  std::string name;
};

struct World {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<std::uint8_t> wall, block, bomb;
  std::vector<std::vector<Window>> danger;
  /// The dangers that are not bombs' blasts (fire, fireballs, blasts already burning).
  std::vector<std::vector<Window>> baseDanger;
  /// Earliest time a creature can touch a hero standing at the cell's centre.
  std::vector<float> contact;
  /// Cells a hero can walk to within three steps: small in pockets and dead ends.
  std::vector<int> room;
  std::vector<Creature> creatures;
  std::vector<BombInfo> bombs;
  std::vector<Cell> boosts;
  std::optional<Cell> portal;
  /// The portal lets the hero through (no creature is left).
  bool portalOpen = false;
  Cell hero;
  Vec2 heroBody;
  float heroSpeed = 3.0f;
  int heroRange = 1;
  int freeBombs = 0;
  bool heroRemote = false;
  /// The hero's oldest remote bomb (the one its key fires), as an index into `bombs`.
  int heroRemoteBomb = -1;
  float heroFuse = 2.5f;

  /// How far ahead a creature's touch is feared; less when nothing else is left.
  float fear = kFearHorizon;

  bool in(Cell c) const { return c.x >= x0 && c.y >= y0 && c.x < x0 + w && c.y < y0 + h; }
  std::size_t at(Cell c) const { return static_cast<std::size_t>((c.y - y0) * w + (c.x - x0)); }
  bool solid(Cell c) const { return !in(c) || wall[at(c)] || block[at(c)]; }
  bool blocked(Cell c) const { return solid(c) || bomb[at(c)]; }
  Cell cellAt(std::size_t i) const { return {x0 + static_cast<int>(i) % w, y0 + static_cast<int>(i) / w}; }
  std::size_t size() const { return static_cast<std::size_t>(w * h); }
};

// Cells a blast of `range` from `origin` reaches, the origin included; arms stop before a
// wall, a block or another bomb. `chained` gets the bombs an arm runs into.
std::vector<Cell> blastCells(const World& w, Cell origin, int range, std::vector<Cell>* chained = nullptr,
                             std::vector<Cell>* blocks = nullptr) {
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

struct Plan {
  bool ok = false;
  Cell first;
  Cell last;
  float score = -kNever;
};

// Whether a hero at `start` from time t0 on can stay out of harm until `until`, and the
// first cell of the best way (ending as far from creatures as can be).
Plan survive(const World& w, Cell start, float t0, float until) {
  const float dt = 1.0f / std::max(1.0f, w.heroSpeed);
  const int steps = std::clamp(static_cast<int>(std::ceil((until - t0) / dt)), 2, 16);
  const std::size_t n = w.size();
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

// Where a creature may be over the next seconds: `runs` walks of it, each the cell it is in
// at every slice of time, walking as the bosses do: mostly straight on, sometimes aside,
// rarely back, a chaser now and then towards the hero.
constexpr float kSlice = 0.1f;
using Walks = std::vector<std::vector<Cell>>;

float nextCentre(float t, int sign) {
  return sign > 0 ? std::floor(t - 0.5f + 1e-3f) + 1.5f : std::ceil(t - 0.5f - 1e-3f) - 0.5f;
}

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
      goal = d.x != 0 ? Vec2{nextCentre(p.x, d.x), centreOf(cellOf(p)).y}
                      : Vec2{centreOf(cellOf(p)).x, nextCentre(p.y, d.y)};
      moving = !stops(cellOf(goal));
    }
    float still = cr.harmlessFor;
    for (int s = 0; s < slices; ++s) {
      walk.push_back(cellOf(p));
      float budget = cr.speed * kSlice;
      if (still > 0.0f) {
        still -= kSlice;
        continue;
      }
      for (int guard = 0; guard < 4 && budget > 1e-4f; ++guard) {
        if (!moving) {
          const Cell at = cellOf(p);
          std::array<float, 4> weight{};
          float sum = 0.0f;
          for (int d = 0; d < 4; ++d) {
            if (stops(at + kSteps[static_cast<std::size_t>(d)])) continue;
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
          if (sum <= 0.0f) break;
          float r = u(rng) * sum;
          for (int d = 0; d < 4; ++d) {
            if (weight[static_cast<std::size_t>(d)] <= 0.0f) continue;
            dir = d;
            r -= weight[static_cast<std::size_t>(d)];
            if (r <= 0.0f) break;
          }
          goal = centreOf(at + kSteps[static_cast<std::size_t>(dir)]);
          p = centreOf(at);
          moving = true;
        }
        const float left = Vec2::distance(p, goal);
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
  const int a = std::max(0, static_cast<int>(std::floor(from / kSlice)));
  const int b = static_cast<int>(std::ceil(to / kSlice));
  int hits = 0;
  for (const auto& walk : walks) {
    for (int s = a; s <= b && s < static_cast<int>(walk.size()); ++s) {
      const Cell c = walk[static_cast<std::size_t>(s)];
      if (w.in(c) && mark[w.at(c)] == stamp) {
        ++hits;
        break;
      }
    }
  }
  return static_cast<float>(hits) / static_cast<float>(walks.size());
}

bool isDeadCreature(engine::GameObject& o, game::BaseEnemy& e) {
  if (auto* boss = dynamic_cast<game::BaseBoss*>(&e)) return boss->isDead();
  auto* a = o.getComponent<engine::Animator>();
  return a && a->hasParameter("isDeath") && a->getBool("isDeath");
}

// A force field cycle read from its clock: up in the second half of every 2 x `half`.
bool fieldDownAt(float clock, float half, float t) {
  const float phase = std::fmod(clock + t, 2.0f * half);
  return phase > 0.1f && phase < half - 0.15f;
}

std::optional<World> readWorld(engine::Scene& scene, game::Player*& heroOut) {
  game::Player* hero = nullptr;
  for (engine::GameObject* o : scene.findGameObjectsWithTag("Player"))
    if (auto* p = o->getComponent<game::Player>(); p && p->isTheMainPlayer) hero = p;
  heroOut = hero;
  if (!hero || !hero->walls.get()) return std::nullopt;
  engine::Tilemap& walls = *hero->walls.get();
  World w;
  const auto bounds = walls.cellBounds();
  w.x0 = bounds.xMin();
  w.y0 = bounds.yMin();
  w.w = bounds.size.x;
  w.h = bounds.size.y;
  if (w.w <= 0 || w.h <= 0) return std::nullopt;
  w.wall.assign(w.size(), 0);
  w.block.assign(w.size(), 0);
  w.bomb.assign(w.size(), 0);
  w.danger.assign(w.size(), {});
  for (std::size_t i = 0; i < w.size(); ++i) {
    const Cell c = w.cellAt(i);
    w.wall[i] = walls.hasTile({c.x, c.y, 0}) ? 1 : 0;
  }
  for (engine::GameObject* o : scene.findGameObjectsWithTag("Destructible Block")) {
    const Cell c = cellOf(o->transform().position());
    if (!w.in(c)) continue;
    w.block[w.at(c)] = 1;
    w.wall[w.at(c)] = 0;
  }
  for (engine::GameObject* o : scene.findGameObjectsWithTag("Bomb")) {
    auto* b = o->getComponent<game::Bomb>();
    if (!b) continue;
    BombInfo info;
    info.cell = cellOf(o->transform().position());
    info.range = b->explosionRange;
    info.remote = b->isControlBomb;
    // A remote bomb is feared as if it went off on the fuse: the bot fires it no later
    // than that, and only with nobody in its reach.
    info.fuse = std::max(b->isControlBomb ? 0.3f : 0.0f, b->timeToExplode - b->bombTimer);
    info.age = b->bombTimer;
    if (b->destroy) info.fuse = std::min(info.fuse, 0.05f);
    if (w.in(info.cell)) w.bomb[w.at(info.cell)] = 1;
    w.bombs.push_back(info);
  }
  for (engine::GameObject* o : scene.findGameObjectsWithTag("Explosion")) {
    const Cell c = cellOf(o->transform().position());
    addDanger(w, c, 0.0f, kBlastLife);
  }
  for (engine::GameObject* o : scene.findGameObjectsWithTag("Boost"))
    w.boosts.push_back(cellOf(o->transform().position()));
  if (engine::GameObject* f = scene.findWithTag("Finish")) {
    w.portal = cellOf(f->transform().position());
    if (auto* portal = f->getComponent<game::Portal>()) w.portalOpen = portal->isNoEnemy;
  }

  w.heroBody = hero->transform().position() - Vec2{0.0f, game::Player::kFootOffset};
  w.hero = cellOf(w.heroBody);
  w.heroSpeed = hero->speed;
  w.heroRange = hero->explosionRange;
  w.heroRemote = hero->isBombControl;
  if (auto* t = hero->bomb.get())
    if (auto* b = t->getComponent<game::Bomb>()) w.heroFuse = b->timeToExplode;
  int busy = 0;
  for (auto& slot : hero->myBombs)
    if (engine::GameObject* b = slot.alive(); b && b->tag != "Explosion") ++busy;
  w.freeBombs = static_cast<int>(hero->myBombs.size()) - busy;
  for (auto& slot : hero->myBombs) {
    engine::GameObject* b = slot.alive();
    auto* bomb = b ? b->getComponent<game::Bomb>() : nullptr;
    if (!bomb || b->tag == "Explosion" || !bomb->isControlBomb) continue;
    const Cell at = cellOf(b->transform().position());
    for (std::size_t i = 0; i < w.bombs.size(); ++i)
      if (w.bombs[i].cell == at) w.heroRemoteBomb = static_cast<int>(i);
    break;
  }

  for (const char* tag : {"Enemy", "Boss", "Untagged"}) {
    for (engine::GameObject* o : scene.findGameObjectsWithTag(tag)) {
      auto* e = o->getComponent<game::BaseEnemy>();
      const std::string tagName = tag;
      if (!e) {
        // Boss fire: tagged as an enemy, it burns where it stands.
        if (tagName == "Enemy") addDanger(w, cellOf(o->transform().position()), 0.0f, kFireLife);
        continue;
      }
      if (auto* ball = o->getComponent<game::FireBall>()) {
        if (ball->isDestroyed() || ball->direction < 0 || ball->direction > 3) {
          addDanger(w, cellOf(o->transform().position()), 0.0f, 0.3f);
          continue;
        }
        const Cell d = kSteps[static_cast<std::size_t>(ball->direction)];
        const Vec2 dv{static_cast<float>(d.x), static_cast<float>(d.y)};
        const Vec2 p = o->transform().position();
        Cell c = cellOf(p);
        for (int k = 0; k < 40; ++k) {
          // A fireball bursts on what stops it, and a bomb there goes off.
          const bool stops = k > 0 && w.blocked(c);
          if (stops && !w.bomb[w.at(c)]) break;
          const Vec2 rel = centreOf(c) - p;
          const float s = rel.x * dv.x + rel.y * dv.y;
          addDanger(w, c, (s - 1.2f) / ball->speed, (s + 1.2f) / ball->speed);
          if (stops) break;
          c = c + d;
        }
        continue;
      }
      if (isDeadCreature(*o, *e)) continue;
      Creature cr;
      cr.pos = o->transform().position();
      cr.dir = e->direction;
      cr.speed = std::max(0.5f, e->speed);
      cr.name = o->name;
      cr.chase = e->turnToPlayerProbability / 100.0f;
      if (auto* walker = dynamic_cast<game::Enemy*>(e)) {
        // A follower takes the shortest way to the hero at every cell.
        if (walker->isFollowThePlayer) cr.chase = std::max(cr.chase, 0.8f);
        cr.ghost = (walker->whatToCollide & (1u << game::layerIndex("Block"))) == 0;
      }
      if (tagName == "Untagged") cr.harmlessFor = 0.5f;
      auto* boss = dynamic_cast<game::BaseBoss*>(e);
      cr.weight = boss && o->tag == "Boss" ? 1.0f : 0.5f;
      if (auto* s = dynamic_cast<game::Spidfire*>(e)) {
        const float clock = s->countTime2, half = s->forceFieldTime;
        const bool flashing = s->isAnimOfDamagePlayed;
        const float flashLeft = flashing ? 2.0f * s->animTime - s->countTime : 0.0f;
        cr.vulnerableAt = [clock, half, flashLeft](float t) {
          return t > flashLeft && fieldDownAt(clock, half, t);
        };
        // A fire cross at its next stop, or a one-in-four chance of one when its field rises.
        Cell stopAt = cellOf(cr.pos);
        if (cr.dir >= 0 && cr.dir < 4) stopAt = stopAt + kSteps[static_cast<std::size_t>(cr.dir)];
        const float rises = clock <= half ? half - clock : 2.0f * half - clock + half;
        if (s->isSpawningFire) {
          for (Cell c : fireCells(w, stopAt)) addDanger(w, c, 0.0f, 3.0f);
          for (Cell c : fireCells(w, cellOf(cr.pos))) addDanger(w, c, 0.0f, 3.0f);
        } else if (rises < 0.8f) {
          for (Cell c : fireCells(w, stopAt)) addDanger(w, c, rises - 0.2f, rises + 2.5f);
          for (Cell c : fireCells(w, cellOf(cr.pos))) addDanger(w, c, rises - 0.2f, rises + 2.5f);
        }
      } else if (auto* b = dynamic_cast<game::BlackDetonaut*>(e)) {
        const float clock = b->countTime2, half = b->forceFieldTime;
        const bool alone = b->isNoEnemy;
        const float flashLeft = b->isAnimOfDamagePlayed ? 2.0f * b->animTime - b->countTime : 0.0f;
        const bool teleporting = b->hasTeleport;
        cr.vulnerableAt = [=](float t) {
          if (teleporting || t < flashLeft) return false;
          return !alone || fieldDownAt(clock, half, t);
        };
        if (b->hasTeleport) {
          const Cell there = cellOf(b->randomPos + Vec2{0.5f, 0.5f});
          const float throws = std::max(0.0f, 1.0f - b->countTime3);
          for (Cell c : fireCells(w, there)) addDanger(w, c, throws - 0.3f, throws + 2.0f);
          Creature ghost = cr;
          ghost.pos = centreOf(there);
          ghost.dir = 4;
          ghost.target = false;
          w.creatures.push_back(ghost);
        }
        if (b->isSpawningFire)
          for (Cell c : fireCells(w, cellOf(cr.pos))) addDanger(w, c, 0.0f, 2.0f);
      } else if (auto* wm = dynamic_cast<game::WrapMan*>(e)) {
        const float flashLeft = wm->isAnimOfDamagePlayed ? 2.0f * wm->animTime - wm->countTime : 0.0f;
        const bool vanishing = wm->isVanishing();
        cr.vulnerableAt = [=](float t) { return !vanishing && t > flashLeft; };
        if (tagName == "Untagged")
          cr.harmlessFor = std::max(0.0f, wm->waitTimeAfterTeleport - wm->countTime2);
        if (wm->hasTeleport && tagName == "Untagged") cr.dir = 4;
      } else if (auto* ev = dynamic_cast<game::EvilDetonaut*>(e)) {
        const float clock = ev->countTime, half = ev->fireSpiritTime;
        const bool spirit = ev->isFireSpirit() || ev->canTurnToFireSpirit;
        cr.vulnerableAt = [=](float t) {
          const float phase = std::fmod(clock + t, 2.0f * half);
          if (spirit && clock + t < 2.0f * half) return false;
          return phase < half - 0.2f;
        };
        // Fireballs fly from where it turns: along its row and column.
        const float turns = spirit ? kNever : half - clock;
        float ballSpeed = 5.0f;
        if (engine::GameObject* t = ev->fireBall.get())
          if (auto* fb = t->getComponent<game::FireBall>()) ballSpeed = std::max(1.0f, fb->speed);
        if (turns < 1.3f) {
          Cell stopAt = cellOf(cr.pos);
          std::vector<Cell> from{stopAt};
          if (cr.dir >= 0 && cr.dir < 4) from.push_back(stopAt + kSteps[static_cast<std::size_t>(cr.dir)]);
          for (Cell o2 : from) {
            for (Cell d : kSteps) {
              Cell c = o2;
              for (int k = 1; k < 40; ++k) {
                c = c + d;
                if (w.blocked(c)) break;
                const float at = static_cast<float>(k) / ballSpeed;
                addDanger(w, c, std::max(0.0f, turns - 0.3f) + at - 0.3f, turns + 1.2f + at + 0.3f);
              }
            }
          }
        }
      } else if (auto* bab = dynamic_cast<game::Baburuzu*>(e)) {
        const float flashLeft = bab->isAnimOfDamagePlayed ? 2.0f * bab->animTime - bab->countTime : 0.0f;
        if (!bab->isBubble()) cr.vulnerableAt = [=](float t) { return t > flashLeft; };
        if (bab->isBubble()) cr.weight = 0.3f;
      } else if (boss) {
        const float flashLeft = boss->isAnimOfDamagePlayed ? 2.0f * boss->animTime - boss->countTime : 0.0f;
        cr.vulnerableAt = [=](float t) { return t > flashLeft; };
      }
      w.creatures.push_back(cr);
    }
  }
  w.baseDanger = w.danger;
  addBombDanger(w);
  addContact(w);
  addRoom(w);
  return w;
}

}  // namespace

std::vector<std::pair<engine::Key, bool>> BotKeyboard::press(const BotKeys& keys) {
  std::vector<std::pair<engine::Key, bool>> out;
  for (engine::Key k : release_) out.emplace_back(k, false);
  release_.clear();
  auto arrow = [&](bool& held, bool want, engine::Key k) {
    if (held == want) return;
    held = want;
    out.emplace_back(k, want);
  };
  arrow(up_, keys.up, engine::Key::Up);
  arrow(down_, keys.down, engine::Key::Down);
  arrow(left_, keys.left, engine::Key::Left);
  arrow(right_, keys.right, engine::Key::Right);
  for (auto [want, k] : {std::pair{keys.plant, engine::Key::Space}, std::pair{keys.fire, engine::Key::Z}}) {
    if (!want) continue;
    out.emplace_back(k, true);
    release_.push_back(k);
  }
  return out;
}

BotKeys ArenaBot::think(engine::Scene& scene) {
  BotKeys keys;
  game::Player* hero = nullptr;
  if (game::GameStateStream::currentState() != game::GameState::GAMEPLAY) {
    moving_ = false;
    thought_ = "waiting";
    return keys;
  }
  auto read = readWorld(scene, hero);
  if (!read || !hero || !hero->isGameplay) {
    moving_ = false;
    thought_ = "no hero";
    return keys;
  }
  World& w = *read;
  if (hero->animator && (hero->animator->getBool("isDeath") || hero->animator->getBool("isPassThePortal"))) {
    moving_ = false;
    thought_ = "gone";
    return keys;
  }
  const float dt = std::max(engine::Time::deltaTime(), 1.0f / 240.0f);
  const float cellTime = 1.0f / std::max(1.0f, w.heroSpeed);

  // Keys go along the line between two neighbouring cells; small offsets across it are the
  // hero's corner sliding and need no key.
  auto hold = [&](Cell to) {
    const Cell d{to.x - from_.x, to.y - from_.y};
    if (d.x > 0) keys.right = true;
    if (d.x < 0) keys.left = true;
    if (d.y > 0) keys.up = true;
    if (d.y < 0) keys.down = true;
  };
  auto walkTo = [&](Cell from, Cell to) {
    moving_ = true;
    from_ = from;
    target_ = to;
    hold(to);
  };

  // The remote: fired when its blast, and every bomb it sets off, spares the hero and
  // catches a creature.
  if (w.heroRemote && w.heroRemoteBomb >= 0) {
    World fired = w;
    fired.bombs[static_cast<std::size_t>(w.heroRemoteBomb)].fuse = 0.0f;
    addBombDanger(fired);
    auto burns = [&](Cell c) { return fired.in(c) && overlaps(fired.danger[fired.at(c)], 0.0f, 0.9f); };
    bool heroIn = burns(w.hero) || (moving_ && burns(target_));
    for (Cell d : kSteps)
      heroIn = heroIn ||
               burns(cellOf(w.heroBody + Vec2{static_cast<float>(d.x), static_cast<float>(d.y)} * 0.45f));
    if (!heroIn) {
      const BombInfo& b = w.bombs[static_cast<std::size_t>(w.heroRemoteBomb)];
      for (const Creature& cr : w.creatures)
        if (cr.target && cr.vulnerableAt(0.05f) && burns(cellOf(cr.pos))) keys.fire = true;
      if (b.age > w.heroFuse) keys.fire = true;
    }
  }

  // On the way to the next cell: go on unless that has become unsafe.
  if (moving_) {
    const Vec2 d = centreOf(target_) - w.heroBody;
    const Vec2 axis{static_cast<float>(target_.x - from_.x), static_cast<float>(target_.y - from_.y)};
    const float left = d.x * axis.x + d.y * axis.y;
    if (left > w.heroSpeed * dt * 0.6f) {
      const float arrive = left * cellTime;
      if (safeAt(w, target_, 0.0f, arrive + 0.3f) && survive(w, target_, arrive, arrive + 2.5f).ok) {
        hold(target_);
        char line[96];
        std::snprintf(line, sizeof line, "walking to (%d, %d), %.2f left", target_.x, target_.y,
                      static_cast<double>(left));
        thought_ = line;
        return keys;
      }
      const float back = (1.0f - std::min(left, 1.0f)) * cellTime;
      if (safeAt(w, from_, 0.0f, back + 0.3f) && survive(w, from_, back, back + 2.5f).ok) {
        std::swap(from_, target_);
        hold(target_);
        thought_ = "turning back";
        return keys;
      }
      hold(target_);
      thought_ = "pressing on";
      return keys;
    }
    moving_ = false;
  }

  const Cell cur = w.hero;
  if (!w.in(cur)) return keys;
  const float now = static_cast<float>(engine::Time::time());

  // How far ahead to look: the latest danger nearby, within reason.
  float horizon = 1.5f;
  for (std::size_t i = 0; i < w.size(); ++i)
    for (const Window& x : w.danger[i])
      if (x.to < 5.0f && manhattan(w.cellAt(i), cur) < 10) horizon = std::max(horizon, x.to + 0.2f);
  horizon = std::min(horizon, 4.5f);

  // Walking distances from the hero, in cells, over what is safe to cross soon.
  std::vector<int> reach(w.size(), -1);
  {
    std::deque<Cell> todo{cur};
    reach[w.at(cur)] = 0;
    while (!todo.empty()) {
      const Cell c = todo.front();
      todo.pop_front();
      const int d = reach[w.at(c)];
      if (d >= 26) continue;
      for (Cell s : kSteps) {
        const Cell m = c + s;
        if (w.blocked(m) || reach[w.at(m)] >= 0) continue;
        const float t = static_cast<float>(d + 1) * cellTime;
        if (w.contact[w.at(m)] < std::min(t, kFearHorizon) + 0.4f) continue;
        reach[w.at(m)] = d + 1;
        todo.push_back(m);
      }
    }
  }

  // The plan: the portal, then power-ups in sight, then the best place for a bomb.
  std::vector<Cell> goals;
  std::string why;
  // An ordinary level's portal opens once no creature is left; a boss arena's shows then.
  if (w.portal && w.portalOpen) {
    goals.push_back(*w.portal);
    why = "portal";
  }
  if (goals.empty())
    for (Cell b : w.boosts)
      if (w.in(b) && reach[w.at(b)] >= 0 && reach[w.at(b)] <= 14) {
        goals.push_back(b);
        why = "power-up";
      }

  const bool wantsPower = w.heroRange < 3 || static_cast<int>(hero->myBombs.size()) < 2;
  bool anyTarget = false;
  for (const Creature& cr : w.creatures) anyTarget = anyTarget || cr.target;
  // Nothing left to fight and no portal to be seen: it hides under a block.
  const bool portalHunt = !anyTarget && !w.portal;
  const float fuse = w.heroFuse;
  // Walks of every creature worth a bomb.
  std::vector<std::pair<const Creature*, Walks>> walks;
  for (const Creature& cr : w.creatures)
    if (cr.target) walks.emplace_back(&cr, sampleWalks(w, cr, 26.0f * cellTime + fuse + 1.0f, 40, rng_));

  std::vector<int> mark(w.size(), 0);
  int stamp = 0;
  auto bombWorth = [&](Cell c, float ta, int* blocksOut) {
    std::vector<Cell> blocks;
    const auto cells = blastCells(w, c, w.heroRange, nullptr, &blocks);
    ++stamp;
    for (Cell x : cells) mark[w.at(x)] = stamp;
    float v = 0.0f;
    // A blast over the portal calls creatures out of it.
    if (w.portal && mark[w.at(*w.portal)] == stamp) v -= 2.0f;
    for (auto& [cr, wk] : walks) {
      const float te = ta + fuse;
      if (w.heroRemote) {
        // A remote bomb goes off when the creature is in reach.
        v += cr->weight * 0.8f * shareIn(wk, mark, stamp, w, ta + 0.5f, ta + 4.0f);
        continue;
      }
      if (!cr->vulnerableAt(te)) continue;
      v += cr->weight * shareIn(wk, mark, stamp, w, te - 0.05f, te + 0.35f);
    }
    if (blocksOut) *blocksOut = static_cast<int>(blocks.size());
    return v;
  };

  float hereWorth = 0.0f;
  int hereBlocks = 0;
  const bool mayPlant = w.freeBombs > 0 && !w.bomb[w.at(cur)];
  const float blockBonus = portalHunt ? 0.3f : wantsPower ? 0.12f : 0.03f;
  if (goals.empty()) {
    float bestV = -1.0f;
    Cell bestC = cur;
    for (std::size_t i = 0; i < w.size(); ++i) {
      if (reach[i] < 0) continue;
      const Cell c = w.cellAt(i);
      const float ta = static_cast<float>(reach[i]) * cellTime;
      int blocks = 0;
      float v = bombWorth(c, ta, &blocks);
      v += blockBonus * static_cast<float>(blocks);
      v -= 0.006f * static_cast<float>(reach[i]);
      if (w.room[i] < 5 && w.contact[i] < 5.0f) v -= 0.15f;
      if (c == cur) {
        hereWorth = v;
        hereBlocks = blocks;
      }
      if (v > bestV) {
        bestV = v;
        bestC = c;
      }
    }
    // Keep to the chosen place unless a clearly better one shows.
    if (hasGoal_ && w.in(goal_) && reach[w.at(goal_)] >= 0 && now - goalSince_ < 4.0f) {
      const float ta = static_cast<float>(reach[w.at(goal_)]) * cellTime;
      int blocks = 0;
      const float kept = bombWorth(goal_, ta, &blocks) + blockBonus * static_cast<float>(blocks) -
                         0.006f * static_cast<float>(reach[w.at(goal_)]);
      if (kept * 1.25f + 0.02f >= bestV) bestC = goal_;
    }
    if (!hasGoal_ || !(bestC == goal_)) {
      goal_ = bestC;
      hasGoal_ = true;
      goalSince_ = now;
    }
    goals.push_back(goal_);
    why = "bomb place";
    if (bestV < 0.04f) {
      // Nothing worth a bomb within reach: go and find the creatures.
      std::vector<Cell> near;
      for (const Creature& cr : w.creatures) {
        if (!cr.target) continue;
        const Cell at = cellOf(cr.pos);
        for (int dx = -4; dx <= 4; ++dx)
          for (int dy = -4; dy <= 4; ++dy) {
            const int d = std::abs(dx) + std::abs(dy);
            const Cell c{at.x + dx, at.y + dy};
            if (d >= 2 && d <= 4 && w.in(c) && !w.blocked(c)) near.push_back(c);
          }
      }
      if (!near.empty()) {
        goals = near;
        why = "approach";
      }
    }
  }
  auto toGoal = distanceTo(w, goals);
  if (why == "approach" && toGoal[w.at(cur)] == std::numeric_limits<int>::max()) {
    // Blocks stand between: break the one on the shortest way through them.
    std::vector<int> through(w.size(), std::numeric_limits<int>::max());
    std::deque<Cell> todo;
    for (const Creature& cr : w.creatures)
      if (cr.target && w.in(cellOf(cr.pos))) {
        through[w.at(cellOf(cr.pos))] = 0;
        todo.push_back(cellOf(cr.pos));
      }
    while (!todo.empty()) {
      const Cell c = todo.front();
      todo.pop_front();
      for (Cell d : kSteps) {
        const Cell m = c + d;
        if (!w.in(m) || w.wall[w.at(m)]) continue;
        const int nd = through[w.at(c)] + (w.block[w.at(m)] ? 4 : 1);
        if (nd < through[w.at(m)]) {
          through[w.at(m)] = nd;
          todo.push_back(m);
        }
      }
    }
    Cell bestSpot = cur;
    int bestThrough = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < w.size(); ++i) {
      if (reach[i] < 0) continue;
      std::vector<Cell> blocks;
      blastCells(w, w.cellAt(i), w.heroRange, nullptr, &blocks);
      for (Cell b : blocks)
        if (through[w.at(b)] < bestThrough) {
          bestThrough = through[w.at(b)];
          bestSpot = w.cellAt(i);
        }
    }
    if (bestThrough < std::numeric_limits<int>::max()) {
      goals = {bestSpot};
      why = "breach";
      toGoal = distanceTo(w, goals);
    }
  }

  // A bomb here, if it is worth it and there is a way out of its reach.
  if (mayPlant && (why == "bomb place" || why == "approach" || why == "breach")) {
    const float waited = now - goalSince_;
    const float need = cur == goal_ && why == "bomb place" ? (waited > 2.0f ? 0.05f : 0.1f) : 0.3f;
    std::vector<Cell> breaks;
    if (why == "breach") blastCells(w, cur, w.heroRange, nullptr, &breaks);
    if (hereWorth >= need || (why == "breach" && goals.front() == cur && !breaks.empty())) {
      World planted = w;
      planted.bombs.push_back({cur, fuse, w.heroRange, w.heroRemote, 0.0f});
      planted.bomb[planted.at(cur)] = 1;
      // Plan as if even a remote bomb went off on its fuse: the hero keeps out of its reach.
      // Bombs already ticking may set it off much sooner.
      addBombDanger(planted);
      // The bomb bars the creatures' way too.
      addContact(planted);
      addRoom(planted);
      const Plan out = survive(planted, cur, 0.0f, std::max(horizon, fuse + kBlastLife + 0.3f));
      if (out.ok) {
        keys.plant = true;
        hasGoal_ = false;
        if (!(out.first == cur)) walkTo(cur, out.first);
        char line[96];
        std::snprintf(line, sizeof line, "bomb (worth %.2f, %d blocks)", static_cast<double>(hereWorth),
                      hereBlocks);
        thought_ = line;
        return keys;
      }
    }
  }

  // A step: towards the goal, among the steps that keep a way out.
  struct Option {
    Cell to;
    Plan plan;
    float value = -kNever;
  };
  const Option* best = nullptr;
  std::vector<Option> options;
  options.reserve(5);
  auto weigh = [&](World& world) {
    options.clear();
    for (int k = -1; k < 4; ++k) {
      Option o;
      o.to = k < 0 ? cur : cur + kSteps[static_cast<std::size_t>(k)];
      if (k >= 0 && world.blocked(o.to)) continue;
      const float t0 = k < 0 ? 0.0f : cellTime;
      if (k >= 0 && (!safeAt(world, cur, 0.0f, 0.5f * cellTime) ||
                     !safeAt(world, o.to, 0.3f * cellTime, cellTime + 0.05f)))
        continue;
      o.plan = survive(world, o.to, t0, std::max(horizon, t0 + 1.0f));
      if (!o.plan.ok) continue;
      const int gd = toGoal[world.at(o.to)];
      o.value = (gd == std::numeric_limits<int>::max() ? -100.0f : -static_cast<float>(gd)) +
                0.15f * std::min(world.contact[world.at(o.to)], 4.0f) +
                0.08f * static_cast<float>(std::min(world.room[world.at(o.to)], 12));
      if (k < 0) o.value += 0.5f;
      options.push_back(o);
    }
  };
  weigh(w);
  if (options.empty()) {
    // No way is safe from every creature that might come: fear only those at hand.
    w.fear = 0.35f;
    weigh(w);
  }
  for (const Option& o : options)
    if (!best || o.value > best->value) best = &o;
  if (!best) {
    // Nothing is safe: away from the nearest creature.
    // Blasts are certain, creatures are not: keep out of what burns soon first.
    auto risk = [&](Cell c) {
      float r = -std::min(w.contact[w.at(c)], 5.0f);
      if (overlaps(w.danger[w.at(c)], 0.0f, 1.2f)) r += 100.0f;
      return r;
    };
    Cell pick = cur;
    float lowest = risk(cur);
    for (Cell d : kSteps) {
      const Cell m = cur + d;
      if (!w.blocked(m) && risk(m) < lowest) {
        lowest = risk(m);
        pick = m;
      }
    }
    if (!(pick == cur)) walkTo(cur, pick);
    std::string line = "cornered at (" + std::to_string(cur.x) + ", " + std::to_string(cur.y) + ")";
    for (const Creature& cr : w.creatures) {
      char part[80];
      std::snprintf(part, sizeof part, "; %s at (%.2f, %.2f) dir %d", cr.name.c_str(),
                    static_cast<double>(cr.pos.x), static_cast<double>(cr.pos.y), cr.dir);
      line += part;
    }
    for (Cell d : kSteps) {
      const Cell m = cur + d;
      char part[64];
      std::snprintf(part, sizeof part, " [%d,%d %s c%.2f d%zu]", m.x, m.y, w.blocked(m) ? "X" : ".",
                    static_cast<double>(w.in(m) ? w.contact[w.at(m)] : -1.0f),
                    w.in(m) ? w.danger[w.at(m)].size() : 0);
      line += part;
    }
    thought_ = line;
    return keys;
  }
  Cell go = best->to;
  // Standing still must outlive what is coming; else take the way out.
  if (go == cur && !(best->plan.first == cur) && !safeAt(w, cur, 0.0f, horizon)) go = best->plan.first;
  if (!(go == cur)) walkTo(cur, go);
  thought_ = why;
  return keys;
}

}  // namespace test_support
