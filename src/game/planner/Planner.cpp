// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/planner/Planner.h"

namespace game::planner {

// Answers a computer player's questions by running the searches over one board kept here. The
// board has to be filled and then analysed first: escapes and routes read the danger map built
// then, and what-if questions reuse its timing. A what-if question changes the board, builds a
// second map from it and puts the board back, so the analysed map stays as it was.
void Planner::analyse(const DangerTiming& timing) {
  timing_ = timing;
  danger_.build(board_, timing_);
}

Escape Planner::escape(const Mover& mover, float pick) { return escape_.run(board_, danger_, mover, pick); }

const RouteSearch& Planner::routesFrom(const Mover& mover, int maxSteps) {
  routes_.run(board_, &danger_, mover, maxSteps);
  return routes_;
}

const RouteSearch& Planner::otherRoutesFrom(const Mover& mover, int maxSteps) {
  otherRoutes_.run(board_, &danger_, mover, maxSteps);
  return otherRoutes_;
}

Escape Planner::escapeWith(const BombSight& bomb, const Mover& mover, float pick) {
  board_.addBomb(bomb);
  whatIf_.build(board_, timing_);
  const Escape e = escape_.run(board_, whatIf_, mover, pick);
  board_.removeLastBomb();
  return e;
}

bool Planner::mayLay(const BombSight& bomb, const Mover& layer, Escape* out, float pick) {
  // A cell refused here returns before `out` is written, so `out` holds an escape of this call
  // only once the search has run.
  if (!board_.contains(bomb.cell) || board_.hasBomb(bomb.cell) || board_.isSolid(bomb.cell)) return false;
  const Escape e = escapeWith(bomb, layer, pick);
  if (out) *out = e;
  return e.found;
}

bool Planner::wouldTrap(const BombSight& bomb, const Mover& target) {
  if (!board_.contains(bomb.cell) || board_.hasBomb(bomb.cell)) return false;
  return !escapeWith(bomb, target).found;
}

const DangerMap& Planner::imagineFired(std::size_t i) {
  const float fuse = board_.bombs()[i].fuse;
  board_.setFuse(i, 0.0f);
  whatIf_.build(board_, timing_);
  // The imagined map is already built, so the board gets its real fuse back before anyone else
  // reads it.
  board_.setFuse(i, fuse);
  return whatIf_;
}

const BlastShape& Planner::shapeOf(const BombSight& bomb) {
  shape_.trace(board_, bomb.cell, bomb.range);
  return shape_;
}

const DigField& Planner::digTowards(const std::vector<Cell>& sources, int blockCost) {
  dig_.run(board_, sources, blockCost);
  return dig_;
}

}  // namespace game::planner
