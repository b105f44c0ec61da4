// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/battle/BattleTactics.h"

#include <algorithm>
#include <limits>

namespace game {

using planner::BlastShape;
using planner::Board;
using planner::BombSight;
using planner::Cell;
using planner::DangerMap;
using planner::Escape;
using planner::kStay;
using planner::kSteps;
using planner::Mover;
using planner::PlayerSight;
using planner::RouteSearch;

namespace {

// How far a bot looks for opponents, power-ups and blocks.
constexpr int kSearchSteps = 96;
// A block costs this many steps on the way to an opponent: breaking one takes a bomb's fuse.
constexpr int kBlockCost = 4;
// Opponents further than this (in cells) are not worth judging a trap for.
constexpr int kTrapReach = 6;
// Easy bombs an opponent in line only this share of the times it could.
constexpr float kEasyWillingness = 0.6f;
// How late a hero is reckoned to react when a trap is judged (a bot turns only at cell
// centres, which its sight already tells). Hard counts on people being slower.
constexpr float kOpponentReaction = 0.15f;
constexpr float kHardOpponentReaction = 0.3f;
// Cells weighed for a bomb in one decision, nearest or cheapest first.
constexpr int kCandidates = 6;

// A cell a blast reaches before the bot would: not worth going to, whatever comes after.
bool burnsBefore(const DangerMap& danger, Cell c, float arrival) { return danger.nextBlast(c) < arrival; }

// An opponent as it can run: from where it can turn next, after it gets there and, for a
// hero, after a person's moment to react.
Mover moverOf(const PlayerSight& p, float reaction) {
  return {p.next, 1.0f / std::max(0.5f, p.speed), p.toNext + (p.hero ? reaction : 0.0f)};
}

// Caught by a blast covering `shape`: where it is, or where it is walking to.
bool inBlast(const BlastShape& shape, const PlayerSight& o) {
  return shape.covers(o.cell) || shape.covers(o.next);
}

bool isOpponent(const PlayerSight& p, const BotSelf& self) { return p.number != self.number; }

// A corridor cell: free ways on one axis only.
bool inCorridor(const Board& board, Cell c, int& axis) {
  const bool up = !board.isSolid(c + kSteps[0]), right = !board.isSolid(c + kSteps[1]);
  const bool down = !board.isSolid(c + kSteps[2]), left = !board.isSolid(c + kSteps[3]);
  if ((up || down) && !right && !left) {
    axis = 0;
    return true;
  }
  if ((left || right) && !up && !down) {
    axis = 1;
    return true;
  }
  return false;
}

// An opponent along the corridor's axis within `reach` cells, nothing solid between.
bool comingAlong(const Board& board, Cell from, int axis, int reach, const PlayerSight& o) {
  for (int h = axis; h < 4; h += 2) {
    Cell c = from;
    for (int i = 1; i <= reach; ++i) {
      c = c + kSteps[static_cast<std::size_t>(h)];
      if (board.isSolid(c)) break;
      if (c == o.cell) return true;
    }
  }
  return false;
}

}  // namespace

const char* botGoalName(BotGoal goal) {
  switch (goal) {
    case BotGoal::Escape:
      return "escape";
    case BotGoal::Fire:
      return "fire";
    case BotGoal::Attack:
      return "attack";
    case BotGoal::Trap:
      return "trap";
    case BotGoal::PowerUp:
      return "power-up";
    case BotGoal::Hunt:
      return "hunt";
    case BotGoal::Dig:
      return "dig";
    case BotGoal::Wander:
      return "wander";
    case BotGoal::Wait:
      break;
  }
  return "wait";
}

BotChoice BattleTactics::decide(planner::Planner& p, const BotSelf& self, BotLevel level, float dice) {
  const Board& board = p.board();
  const DangerMap& danger = p.danger();
  const Mover me{self.cell, self.cellTime, self.delay};

  // 1. Out of danger first; a bomb laid on the way out may yet cut off an opponent.
  if (danger.threatened(self.cell)) {
    const Escape e = p.escape(me, dice);
    if (e.found) {
      BotGoal goal = BotGoal::Escape;
      Escape withBomb;
      if (self.canLayBomb && !board.hasBomb(self.cell) && level != BotLevel::EASY &&
          worthABomb(p, self, level, goal) &&
          p.mayLay({self.cell, self.fuse, self.range, self.number, self.remote}, me, &withBomb, dice))
        return {withBomb.firstHeading, true, false, goal};
      return {e.firstHeading, false, false, BotGoal::Escape};
    }
    // No sure way out: wherever the blast comes latest.
    int best = kStay;
    float latest = danger.nextBlast(self.cell);
    for (int h = 0; h < 4; ++h) {
      const Cell n = self.cell + kSteps[static_cast<std::size_t>(h)];
      if (!danger.walkable(n, self.cellTime)) continue;
      const float t = danger.nextBlast(n, self.cellTime);
      if (t > latest) {
        latest = t;
        best = h;
      }
    }
    return {best, false, false, BotGoal::Escape};
  }

  // 2. The remote bomb, when firing it catches someone and spares the bot.
  if (self.remoteBomb >= 0 && static_cast<std::size_t>(self.remoteBomb) < board.bombs().size()) {
    const DangerMap& fired = p.imagineFired(static_cast<std::size_t>(self.remoteBomb));
    if (fired.clear(self.cell, 0.0f, 1.0f)) {
      bool catches = self.remoteAge > self.fuse + 2.0f;
      for (const PlayerSight& o : board.players())
        if (isOpponent(o, self) && !fired.clear(o.cell, 0.0f, 0.35f)) catches = true;
      if (catches) return {kStay, false, true, BotGoal::Fire};
    }
  }

  // 3. A bomb for an opponent, under the bomb rule.
  BotGoal bombGoal = BotGoal::Attack;
  if (self.canLayBomb && !board.hasBomb(self.cell) && worthABomb(p, self, level, bombGoal)) {
    if (level != BotLevel::EASY || dice < kEasyWillingness) {
      Escape e;
      if (p.mayLay({self.cell, self.fuse, self.range, self.number, self.remote}, me, &e, dice))
        return {e.firstHeading, true, false, bombGoal};
    }
  }
  const RouteSearch& routes = p.routesFrom(me, kSearchSteps);

  // 4. A power-up close by.
  Cell found{};
  if (routes.nearest([&](Cell c) { return board.hasPowerUp(c) && routes.steps(c) <= kPowerUpReach; },
                     found) &&
      !(found == self.cell))
    return step(p, self, routes.firstHeading(found), BotGoal::PowerUp);

  // 5. The nearest cell from which a bomb catches an opponent, and that leaves a way out.
  BlastShape shape;
  bool anyOpponent = false;
  for (const PlayerSight& o : board.players()) anyOpponent = anyOpponent || isOpponent(o, self);
  if (!anyOpponent) return {kStay, false, false, BotGoal::Wait};
  auto layableAt = [&](Cell c) {
    return p.mayLay({c, self.fuse, self.range, self.number, self.remote}, {c, self.cellTime, 0.0f});
  };
  int tries = 0;
  auto catchesFrom = [&](Cell c) {
    if (c == self.cell || tries >= kCandidates ||
        burnsBefore(danger, c, static_cast<float>(routes.steps(c)) * self.cellTime))
      return false;
    shape.trace(board, c, self.range);
    for (const PlayerSight& o : board.players())
      if (isOpponent(o, self) && shape.covers(o.cell)) {
        ++tries;
        return layableAt(c);
      }
    return false;
  };
  if (routes.nearest(catchesFrom, found)) return step(p, self, routes.firstHeading(found), BotGoal::Hunt);
  // Within reach but nowhere to bomb it from: close in on it.
  if (routes.nearest(
          [&](Cell c) {
            for (const PlayerSight& o : board.players())
              if (isOpponent(o, self) && o.cell == c) return true;
            return false;
          },
          found) &&
      !(found == self.cell))
    return step(p, self, routes.firstHeading(found), BotGoal::Hunt);

  // 6. Dig towards the opponents: the block on the cheapest way to one, from a cell that
  // leaves a way out of the bomb.
  sources_.clear();
  for (const PlayerSight& o : board.players())
    if (isOpponent(o, self)) sources_.push_back(o.cell);
  const planner::DigField& dig = p.digTowards(sources_, kBlockCost);
  candidates_.clear();
  for (int index : routes.order()) {
    const Cell c = board.cellAt(index);
    if (burnsBefore(danger, c, static_cast<float>(routes.steps(c)) * self.cellTime)) continue;
    shape.trace(board, c, self.range);
    int value = std::numeric_limits<int>::max();
    for (int k = 0; k < shape.blockCount; ++k)
      value = std::min(value, routes.steps(c) + dig.cost(shape.blocks[static_cast<std::size_t>(k)]));
    if (value < std::numeric_limits<int>::max()) candidates_.push_back({value, index});
  }
  std::sort(candidates_.begin(), candidates_.end());
  tries = 0;
  for (const auto& [value, index] : candidates_) {
    if (++tries > kCandidates) break;
    const Cell c = board.cellAt(index);
    if (!(c == self.cell)) {
      if (!layableAt(c)) continue;
      return step(p, self, routes.firstHeading(c), BotGoal::Dig);
    }
    // Here: bomb, or wait for its bomb to go off with the block.
    if (!self.canLayBomb || board.hasBomb(self.cell)) return {kStay, false, false, BotGoal::Wait};
    Escape e;
    if (p.mayLay({self.cell, self.fuse, self.range, self.number, self.remote}, me, &e, dice))
      return {e.firstHeading, true, false, BotGoal::Dig};
  }

  // 7. Nothing to go for: a safe step, the dice choose.
  const int first = static_cast<int>(dice * 4.0f) % 4;
  for (int k = 0; k < 4; ++k) {
    const int h = (first + k) % 4;
    if (safeStep(p, self, h)) return {h, false, false, BotGoal::Wander};
  }
  return {kStay, false, false, BotGoal::Wait};
}

bool BattleTactics::worthABomb(planner::Planner& p, const BotSelf& self, BotLevel level, BotGoal& goal) {
  const Board& board = p.board();
  const BombSight bomb{self.cell, self.fuse, self.range, self.number, self.remote};
  const BlastShape& shape = p.shapeOf(bomb);
  for (const PlayerSight& o : board.players()) {
    if (!isOpponent(o, self)) continue;
    if (inBlast(shape, o)) {
      goal = BotGoal::Attack;
      return true;
    }
  }
  if (level == BotLevel::EASY) return false;
  int axis = 0;
  const bool corridor = level == BotLevel::HARD && inCorridor(board, self.cell, axis);
  for (const PlayerSight& o : board.players()) {
    if (!isOpponent(o, self) || planner::manhattan(o.cell, self.cell) > kTrapReach) continue;
    // An opponent coming along the corridor walks into the blast.
    if (corridor && comingAlong(board, self.cell, axis, self.range + 2, o)) {
      goal = BotGoal::Trap;
      return true;
    }
    const float reaction = level == BotLevel::HARD ? kHardOpponentReaction : kOpponentReaction;
    if (p.wouldTrap(bomb, moverOf(o, reaction))) {
      goal = BotGoal::Trap;
      return true;
    }
  }
  return false;
}

bool BattleTactics::safeStep(planner::Planner& p, const BotSelf& self, int heading) {
  if (heading < 0 || heading >= 4) return false;
  const DangerMap& danger = p.danger();
  const Cell next = self.cell + kSteps[static_cast<std::size_t>(heading)];
  const float arrival = self.delay + self.cellTime;
  const Mover there{next, self.cellTime, arrival};
  if (!danger.walkable(next, planner::enterFrom(there, arrival))) return false;
  if (!danger.clear(next, planner::enterFrom(there, arrival), planner::passUntil(there, arrival)))
    return false;
  return p.escape(there).found;
}

BotChoice BattleTactics::step(planner::Planner& p, const BotSelf& self, int heading, BotGoal goal) {
  if (heading == kStay) return {kStay, false, false, goal};
  const Cell next = self.cell + kSteps[static_cast<std::size_t>(heading)];
  if (!burnsBefore(p.danger(), next, self.cellTime) && safeStep(p, self, heading))
    return {heading, false, false, goal};
  return {kStay, false, false, BotGoal::Wait};
}

}  // namespace game
