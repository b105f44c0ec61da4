// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the arena bot knows of the board at one moment: walls, blocks, bombs, creatures,
// power-ups and the portal, and, reckoned from them, when each cell burns, how soon a
// creature can touch a hero standing there and how much room there is around it.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "support/ArenaBot.h"

namespace test_support::arenabot {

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
  /// Walks through breakable blocks.
  bool ghost = false;
  /// Whether a blast that starts `t` seconds from now can hurt it.
  std::function<bool(float)> vulnerableAt = [](float) { return true; };
  std::string name;
  /// It follows the hero's distance field, and the hero can be reached: where it goes is
  /// foreseen step by step (ChaseSearch.h); `wanderContact` leaves it out.
  bool followsField = false;
  /// Its kind follows the hero whenever a way is open (whether one is open now or not).
  bool follower = false;
  /// A follower shut in by blocks, with no way to the hero.
  bool enclosed = false;
  /// It vanishes now and then to show up elsewhere, so a trap may miss it.
  bool blinks = false;
  /// The centre of the cell where it last decided its heading.
  Vec2 lastCentre;
};

struct World {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<std::uint8_t> wall, block, bomb;
  std::vector<std::vector<Window>> danger;
  /// The dangers that are not bombs' blasts (fire, fireballs, blasts already burning).
  std::vector<std::vector<Window>> baseDanger;
  /// Earliest time a creature can touch a hero standing at the cell's centre.
  std::vector<float> contact;
  /// The same from the creatures that do not follow the hero's distance field alone.
  std::vector<float> wanderContact;
  /// Cells a hero can walk to within three steps: small in pockets and dead ends.
  std::vector<int> room;
  std::vector<Creature> creatures;
  /// A boss is among them (a boss arena).
  bool boss = false;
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

/// Cells a blast of `range` from `origin` reaches, the origin included; arms stop before a
/// wall, a block or another bomb. `chained` gets the bombs an arm runs into, `blocks` the
/// blocks it breaks.
std::vector<Cell> blastCells(const World& w, Cell origin, int range, std::vector<Cell>* chained = nullptr,
                             std::vector<Cell>* blocks = nullptr);
/// Cells a boss's fire cross covers around `origin` (not the origin itself).
std::vector<Cell> fireCells(const World& w, Cell origin);
void addDanger(World& w, Cell c, float from, float to);
/// `danger` from `baseDanger` and the bombs' blasts, chains included.
void addBombDanger(World& w);
/// `contact` (and `wanderContact`): the earliest time a creature can touch a hero at each cell.
void addContact(World& w);
/// `room`: the cells a hero can walk to within three steps of each cell.
void addRoom(World& w);
bool overlaps(const std::vector<Window>& ws, float a, float b);
/// A hero at `c` from time a to b: no blast, fire or fireball there meanwhile, and no
/// creature able to touch it in the time that can be foreseen.
bool safeAt(const World& w, Cell c, float a, float b);
/// The same, fearing only the creatures that do not follow the hero's distance field.
bool safeFromWanderers(const World& w, Cell c, float a, float b);

/// The board as text, top row first, for a person reading a log: '#' wall, '+' block,
/// 'o' bomb, '*' burning or about to, '@' the hero, a creature by its name's first
/// letter (lower case while it cannot hurt), 'P' the portal, '$' a power-up.
std::string drawBoard(const World& w);

}  // namespace test_support::arenabot
