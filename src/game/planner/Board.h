// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a computer player knows of the maze at one moment: walls, breakable blocks, bombs of
// every owner (what is left of each fuse, each reach), blasts still burning, other harm to
// come (fire, fireballs), cells about to be walled up, power-ups and the players. The battle bots and the
// campaign's autoplayer fill it from the scene they play; the rest of the planner (DangerMap, RouteSearch,
// EscapeSearch, BombRule) reads nothing else, so each of its questions can be asked of a board drawn by hand.
//
// Cells are the tile map's: cell (x, y) holds the points x..x+1, y..y+1, its centre is
// (x + 0.5, y + 0.5). Everything outside the board is solid.
//
// A board keeps its storage between fillings: filled again at the same size, with no more
// bombs, blasts, power-ups and players than it once held, it allocates nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"

namespace game::planner {

struct Cell {
  int x = 0;
  int y = 0;
  bool operator==(const Cell&) const = default;
};

constexpr Cell operator+(Cell a, Cell b) { return {a.x + b.x, a.y + b.y}; }

/// One step in each heading, in the order of Directions: UP (+y), RIGHT (+x), DOWN, LEFT.
inline constexpr std::array<Cell, 4> kSteps{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
/// The heading a walker keeps to stay where it is (Directions::NO_MOVEMENT).
inline constexpr int kStay = 4;

/// The cell holding a point.
Cell cellOf(engine::Vec2 point);
engine::Vec2 centreOf(Cell cell);
int manhattan(Cell a, Cell b);
/// The heading from `from` to its neighbour `to`; kStay for anything else.
int headingBetween(Cell from, Cell to);

/// A bomb as a player sees it.
struct BombSight {
  Cell cell;
  /// Seconds until it goes off by itself. A remote bomb has no fuse: whoever fills the
  /// board says how soon its owner might fire it.
  float fuse = 2.5f;
  int range = 1;
  /// Player number of whoever laid it (0: nobody's).
  int owner = 0;
  bool remote = false;
};

/// A cell a blast burns on now, and for how much longer.
struct BlastSight {
  Cell cell;
  float left = 0.5f;
};

/// A player (hero or bot) on the board.
struct PlayerSight {
  Cell cell;
  int number = 0;
  /// Cells per second.
  float speed = 3.0f;
  bool hero = false;
  /// The cell whose centre it reaches next (where it can turn again), and when: its own
  /// cell, at once, when it stands.
  Cell next;
  float toNext = 0.0f;
};

class Board {
 public:
  /// An empty floor of `width` x `height` cells whose lower-left cell is `origin`.
  void reset(Cell origin, int width, int height);

  Cell origin() const { return origin_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int size() const { return width_ * height_; }
  bool contains(Cell c) const {
    return c.x >= origin_.x && c.y >= origin_.y && c.x < origin_.x + width_ && c.y < origin_.y + height_;
  }
  /// Index of a cell of the board (no check; see contains()).
  int indexOf(Cell c) const { return (c.y - origin_.y) * width_ + (c.x - origin_.x); }
  Cell cellAt(int index) const { return {origin_.x + index % width_, origin_.y + index / width_}; }

  void setWall(Cell c);
  void setBlock(Cell c);
  bool isWall(Cell c) const { return !contains(c) || (cells_[at(c)] & kWall) != 0; }
  bool isBlock(Cell c) const { return contains(c) && (cells_[at(c)] & kBlock) != 0; }
  bool hasBomb(Cell c) const { return contains(c) && (cells_[at(c)] & kBomb) != 0; }
  bool hasPowerUp(Cell c) const { return contains(c) && (cells_[at(c)] & kPowerUp) != 0; }
  /// Walls and blocks: what no walker crosses and no blast passes.
  bool isSolid(Cell c) const { return !contains(c) || (cells_[at(c)] & (kWall | kBlock)) != 0; }
  /// Solid, or a bomb lies there: no walker steps in.
  bool isBlocked(Cell c) const { return !contains(c) || (cells_[at(c)] & (kWall | kBlock | kBomb)) != 0; }

  void addBomb(const BombSight& bomb);
  /// Takes back the bomb added last (a bomb the planner only imagined).
  void removeLastBomb();
  /// A new fuse for bomb `i` (a remote bomb imagined fired, a fuse misjudged).
  void setFuse(std::size_t i, float fuse) { bombs_[i].fuse = fuse; }
  void addBlast(const BlastSight& blast) { blasts_.push_back(blast); }
  /// A cell that turns into a wall in `in` seconds (the closing arena): deadly from then on.
  void addClosing(Cell c, float in) { closing_.push_back({c, in}); }
  /// Harm of another kind on a cell from `from` to `to` seconds from now (fire, a fireball
  /// flying through); a bomb lying there goes off when it comes.
  void addHazard(Cell c, float from, float to) { hazards_.push_back({c, from, to}); }
  void addPowerUp(Cell c);
  void addPlayer(const PlayerSight& player) { players_.push_back(player); }

  const std::vector<BombSight>& bombs() const { return bombs_; }
  const std::vector<BlastSight>& blasts() const { return blasts_; }
  const std::vector<Cell>& powerUps() const { return powerUps_; }
  const std::vector<PlayerSight>& players() const { return players_; }
  /// Cells closing, each with the seconds until it closes (BlastSight::left).
  const std::vector<BlastSight>& closing() const { return closing_; }
  struct Hazard {
    Cell cell;
    float from = 0.0f;
    float to = 0.0f;
  };
  const std::vector<Hazard>& hazards() const { return hazards_; }

 private:
  static constexpr std::uint8_t kWall = 1;
  static constexpr std::uint8_t kBlock = 2;
  static constexpr std::uint8_t kBomb = 4;
  static constexpr std::uint8_t kPowerUp = 8;
  std::size_t at(Cell c) const { return static_cast<std::size_t>(indexOf(c)); }

  Cell origin_{};
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> cells_;
  std::vector<BombSight> bombs_;
  std::vector<BlastSight> blasts_;
  std::vector<Cell> powerUps_;
  std::vector<PlayerSight> players_;
  std::vector<BlastSight> closing_;
  std::vector<Hazard> hazards_;
};

}  // namespace game::planner
