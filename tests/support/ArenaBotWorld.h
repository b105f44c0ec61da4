#pragma once
// What the arena bot knows of a level and the questions it asks of it, shared by its
// parts: ArenaBotSight (reading the scene), ArenaBotDanger (blasts, fire and creatures'
// touch in time), ArenaBotPaths (staying alive, walking distances), ArenaBotForesight
// (where a creature may walk) and ArenaBot (deciding, once a frame).
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "support/ArenaBot.h"

namespace engine {
class Scene;
}
namespace game {
class Player;
}

namespace test_support::arena_bot {

using Cell = ArenaBot::Cell;
using engine::Vec2;

// Steps in the game's direction order: UP, RIGHT, DOWN, LEFT.
inline constexpr std::array<Cell, 4> kSteps{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
inline constexpr float kNever = 1e9f;
// A blast piece lives for its animation, half a second.
inline constexpr float kBlastLife = 0.55f;
// Boss fire burns for a second and a half.
inline constexpr float kFireLife = 1.6f;
// Creatures wander: how far ahead their touch is feared.
inline constexpr float kFearHorizon = 1.4f;

inline Cell operator+(Cell a, Cell b) { return {a.x + b.x, a.y + b.y}; }
inline Cell cellOf(Vec2 p) { return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))}; }
inline Vec2 centreOf(Cell c) { return {static_cast<float>(c.x) + 0.5f, static_cast<float>(c.y) + 0.5f}; }
inline int manhattan(Cell a, Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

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
                             std::vector<Cell>* blocks = nullptr);
// Cells a boss's fire cross covers around `origin` (not the origin itself).
std::vector<Cell> fireCells(const World& w, Cell origin);
void addDanger(World& w, Cell c, float from, float to);
// The bombs' blasts, chains included: a bomb an arm runs into goes off with it.
void addBombDanger(World& w);
// Earliest times creatures can touch a hero at each cell.
void addContact(World& w);
void addRoom(World& w);
bool overlaps(const std::vector<Window>& ws, float a, float b);
// A hero at `c` from time a to b: no blast, fire or fireball there meanwhile, and no creature
// able to touch it in the time that can be foreseen.
bool safeAt(const World& w, Cell c, float a, float b);

struct Plan {
  bool ok = false;
  Cell first;
  Cell last;
  float score = -kNever;
};

// Whether a hero at `start` from time t0 on can stay out of harm until `until`, and the
// first cell of the best way (ending as far from creatures as can be).
Plan survive(const World& w, Cell start, float t0, float until);
// Walking distances to the nearest of `goals` over cells a hero can walk, cells near
// creatures costing extra.
std::vector<int> distanceTo(const World& w, const std::vector<Cell>& goals);

// Where a creature may be over the next seconds: `runs` walks of it, each the cell it is in
// at every slice of time, walking as the bosses do: mostly straight on, sometimes aside,
// rarely back, a chaser now and then towards the hero.
inline constexpr float kSlice = 0.1f;
using Walks = std::vector<std::vector<Cell>>;
Walks sampleWalks(const World& w, const Creature& cr, float horizon, int runs, std::mt19937& rng);
// The share of `walks` that are in a marked cell some time in [from, to].
float shareIn(const Walks& walks, const std::vector<int>& mark, int stamp, const World& w, float from,
              float to);

// The level as the bot sees it, and the hero it plays (none: no level to play).
std::optional<World> readWorld(engine::Scene& scene, game::Player*& heroOut);

}  // namespace test_support::arena_bot
