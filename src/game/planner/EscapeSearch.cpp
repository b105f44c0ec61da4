// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/planner/EscapeSearch.h"

#include <algorithm>
#include <cmath>

namespace game::planner {

namespace {
// Finds the earliest way out of danger, searching in layers one cell time apart. Each layer holds
// the cells the mover can be in at that moment; from each it may wait or step to a neighbour, if
// the danger map allows it. The search ends at the first layer with a cell that stays clear from
// then on. first_ keeps, for each active cell, the heading that began the path to it, and next_
// does so for the layer being built; kNotHere marks cells in neither.
constexpr std::int8_t kNotHere = -1;
}

Escape EscapeSearch::run(const Board& board, const DangerMap& danger, const Mover& m, float pick) {
  Escape out;
  if (!board.contains(m.at)) return out;
  const auto n = static_cast<std::size_t>(board.size());
  first_.assign(n, kNotHere);
  next_.assign(n, kNotHere);
  active_.clear();
  nextActive_.clear();

  // Standing at the start until it can set off.
  if (!danger.clear(m.at, 0.0f, m.delay + kTimeMargin)) return out;
  if (danger.clearFrom(m.at, 0.0f)) {
    out.found = true;
    out.refuge = m.at;
    return out;
  }
  const int start = board.indexOf(m.at);
  first_[static_cast<std::size_t>(start)] = static_cast<std::int8_t>(kStay);
  active_.push_back(start);

  const float step = m.cellTime;
  // With the last danger over at 2.5, no delay and a step of 0.4, 6.25 rounds up to 7 and makes 9
  // layers, unless kMaxLayers is lower. The floor on the step avoids dividing by zero.
  const int layers = std::min(
      kMaxLayers, static_cast<int>(std::ceil((danger.lastEnd() - m.delay) / std::max(step, 1e-3f))) + 2);
  for (int k = 0; k < layers && !active_.empty(); ++k) {
    const float now = m.delay + static_cast<float>(k) * step;
    const float then = now + step;
    for (int index : active_) {
      const Cell c = board.cellAt(index);
      const std::int8_t first = first_[static_cast<std::size_t>(index)];
      auto reach = [&](int to, int heading) {
        std::int8_t& slot = next_[static_cast<std::size_t>(to)];
        // The first path to reach a cell in a layer keeps it, so no cell is listed twice.
        if (slot != kNotHere) return;
        // Only layer 0 records its own heading; later layers hand on the one they came with, so
        // the result is the move to make now.
        slot = k == 0 ? static_cast<std::int8_t>(heading) : first;
        nextActive_.push_back(to);
      };
      // Wait one step here.
      if (danger.clear(c, now - kTimeMargin, then + kTimeMargin)) reach(index, kStay);
      // Or walk on: this cell until the body has left it, the next from when it comes in.
      if (!danger.clear(c, now - kTimeMargin, now + kBodyReach * step + kTimeMargin)) continue;
      for (int h = 0; h < 4; ++h) {
        const Cell to = c + kSteps[static_cast<std::size_t>(h)];
        const float enters = then - kBodyReach * step - kTimeMargin;
        if (!danger.walkable(to, enters)) continue;
        if (!danger.clear(to, enters, then + kTimeMargin)) continue;
        reach(board.indexOf(to), h);
      }
    }
    // The refuges of this layer, if any, end the search; `pick` takes one of them.
    int refuges = 0;
    for (int index : nextActive_)
      if (danger.clearFrom(board.cellAt(index), then - kTimeMargin)) ++refuges;
    if (refuges > 0) {
      // With 3 refuges, a pick of 0.5 gives index 1, the second; the clamp keeps a pick of 1.0 on
      // the last.
      int chosen = std::clamp(static_cast<int>(pick * static_cast<float>(refuges)), 0, refuges - 1);
      for (int index : nextActive_) {
        const Cell c = board.cellAt(index);
        // The countdown runs only for refuges, since the test before it skips other cells first.
        if (!danger.clearFrom(c, then - kTimeMargin) || chosen-- > 0) continue;
        out.found = true;
        out.firstHeading = next_[static_cast<std::size_t>(index)];
        out.refuge = c;
        out.arrival = then;
        return out;
      }
    }
    // Must come before the swap, while active_ still names the old layer. Clearing only those
    // slots spares a pass over the whole board.
    for (int index : active_) first_[static_cast<std::size_t>(index)] = kNotHere;
    active_.swap(nextActive_);
    nextActive_.clear();
    for (int index : active_) {
      first_[static_cast<std::size_t>(index)] = next_[static_cast<std::size_t>(index)];
      next_[static_cast<std::size_t>(index)] = kNotHere;
    }
  }
  return out;
}

}  // namespace game::planner
