// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/planner/RouteSearch.h"

#include <algorithm>
#include <limits>

namespace game::planner {

// Two searches spread over the board's cells through a queue. The first counts equal steps from a
// walker and can weigh each step against the danger map at the time of arrival; the second spreads
// costs outwards from several sources, with blocks dearer than floor. Both keep a pointer to the
// board for later questions, so that board must outlive the answers and keep its size and origin.
void RouteSearch::run(const Board& board, const DangerMap* danger, const Mover& mover, int maxSteps) {
  board_ = &board;
  const auto n = static_cast<std::size_t>(board.size());
  steps_.assign(n, static_cast<std::int16_t>(kUnreached));
  first_.assign(n, static_cast<std::int8_t>(kStay));
  order_.clear();
  if (!board.contains(mover.at)) return;
  // Steps are stored in 16 bits, so the limit stops at 32767 whatever the caller asks.
  const int limit = std::min(maxSteps, static_cast<int>(std::numeric_limits<std::int16_t>::max()));

  const int start = board.indexOf(mover.at);
  steps_[static_cast<std::size_t>(start)] = 0;
  order_.push_back(start);
  // The order list doubles as the queue: cells are appended as they are reached.
  for (std::size_t head = 0; head < order_.size(); ++head) {
    const int index = order_[head];
    const int here = steps_[static_cast<std::size_t>(index)];
    if (here >= limit) continue;
    const Cell c = board.cellAt(index);
    // With a delay of 0.2, a cell time of 0.5 and one step behind it, the walker arrives at 0.2 +
    // 2 * 0.5 = 1.2 and its body covers the cell from 0.7 to 1.7.
    const float arrival = mover.delay + static_cast<float>(here + 1) * mover.cellTime;
    for (int h = 0; h < 4; ++h) {
      const Cell m = c + kSteps[static_cast<std::size_t>(h)];
      if (danger ? !danger->walkable(m, enterFrom(mover, arrival)) : board.isBlocked(m)) continue;
      const auto mi = static_cast<std::size_t>(board.indexOf(m));
      if (steps_[mi] != kUnreached) continue;
      // A cell refused here stays unreached, so a longer way that gets there after the blast can
      // still take it.
      if (danger && !danger->clear(m, enterFrom(mover, arrival), passUntil(mover, arrival))) continue;
      steps_[mi] = static_cast<std::int16_t>(here + 1);
      // Only the start's neighbours take their own heading; cells further on inherit it from the
      // cell they were reached from.
      first_[mi] = here == 0 ? static_cast<std::int8_t>(h) : first_[static_cast<std::size_t>(index)];
      order_.push_back(static_cast<int>(mi));
    }
  }
}

int RouteSearch::steps(Cell c) const {
  if (!board_ || !board_->contains(c)) return kUnreached;
  return steps_[static_cast<std::size_t>(board_->indexOf(c))];
}

int RouteSearch::firstHeading(Cell c) const {
  if (!board_ || !board_->contains(c)) return kStay;
  return first_[static_cast<std::size_t>(board_->indexOf(c))];
}

void DigField::run(const Board& board, const std::vector<Cell>& sources, int blockCost) {
  board_ = &board;
  const auto n = static_cast<std::size_t>(board.size());
  cost_.assign(n, kNoWay);
  queued_.assign(n, 0);
  // A ring of board size: a cell is in it at most once at a time.
  queue_.assign(n + 1, 0);
  std::size_t head = 0, tail = 0;
  // The flag keeps a cell from being queued twice, so at most n of the n + 1 slots are in use and
  // head == tail can only mean empty.
  auto push = [&](int index) {
    if (queued_[static_cast<std::size_t>(index)]) return;
    queued_[static_cast<std::size_t>(index)] = 1;
    queue_[tail] = index;
    tail = (tail + 1) % queue_.size();
  };
  for (const Cell s : sources) {
    if (!board.contains(s) || board.isWall(s)) continue;
    // A source costs nothing even when it is a block; any other cell's cost includes entering that
    // cell itself.
    cost_[static_cast<std::size_t>(board.indexOf(s))] = 0;
    push(board.indexOf(s));
  }
  while (head != tail) {
    const int index = queue_[head];
    head = (head + 1) % queue_.size();
    // Cleared so that a cell can queue again when a cheaper way turns up. With a block cost of 5,
    // the cell behind a block may first get 6, then 4 by a walk of four free cells around it.
    queued_[static_cast<std::size_t>(index)] = 0;
    const Cell c = board.cellAt(index);
    const int here = cost_[static_cast<std::size_t>(index)];
    for (const Cell step : kSteps) {
      const Cell m = c + step;
      if (board.isWall(m)) continue;
      const int next = here + (board.isBlock(m) ? blockCost : 1);
      const auto mi = static_cast<std::size_t>(board.indexOf(m));
      if (next >= cost_[mi]) continue;
      cost_[mi] = next;
      push(static_cast<int>(mi));
    }
  }
}

int DigField::cost(Cell c) const {
  if (!board_ || !board_->contains(c)) return kNoWay;
  return cost_[static_cast<std::size_t>(board_->indexOf(c))];
}

}  // namespace game::planner
