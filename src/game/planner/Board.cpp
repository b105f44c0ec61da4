// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/planner/Board.h"

#include <cmath>
#include <cstdlib>

namespace game::planner {

// Converts between points and cells, and fills the board. Each cell keeps its flags in one byte,
// while bombs and power-ups also go into lists, so a change to one must keep the other in step.
// The size set by reset decides which cells the setters accept. Flooring puts x = -0.5 in cell -1,
// where a plain cast would give 0.
Cell cellOf(engine::Vec2 point) {
  return {static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y))};
}

engine::Vec2 centreOf(Cell cell) {
  return {static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f};
}

int manhattan(Cell a, Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

int headingBetween(Cell from, Cell to) {
  for (int h = 0; h < 4; ++h)
    if (from + kSteps[static_cast<std::size_t>(h)] == to) return h;
  return kStay;
}

void Board::reset(Cell origin, int width, int height) {
  origin_ = origin;
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
  bombs_.clear();
  blasts_.clear();
  powerUps_.clear();
  players_.clear();
  closing_.clear();
  hazards_.clear();
}

// A wall replaces a block, so a cell is never both; setBlock keeps the same rule by skipping
// walls.
void Board::setWall(Cell c) {
  if (contains(c)) cells_[at(c)] = static_cast<std::uint8_t>((cells_[at(c)] & ~kBlock) | kWall);
}

void Board::setBlock(Cell c) {
  if (contains(c) && (cells_[at(c)] & kWall) == 0) cells_[at(c)] |= kBlock;
}

void Board::addBomb(const BombSight& bomb) {
  bombs_.push_back(bomb);
  if (contains(bomb.cell)) cells_[at(bomb.cell)] |= kBomb;
}

// Undoes only the latest addBomb, so several imagined bombs come off in reverse order.
void Board::removeLastBomb() {
  if (bombs_.empty()) return;
  const Cell c = bombs_.back().cell;
  bombs_.pop_back();
  if (!contains(c)) return;
  for (const BombSight& b : bombs_)
    if (b.cell == c) return;  // another bomb still lies there
  cells_[at(c)] &= static_cast<std::uint8_t>(~kBomb);
}

void Board::addPowerUp(Cell c) {
  powerUps_.push_back(c);
  if (contains(c)) cells_[at(c)] |= kPowerUp;
}

}  // namespace game::planner
