// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/planner/DangerMap.h"

#include <algorithm>
#include <limits>

namespace game::planner {

// Works out, for each cell, the spans of time in which something deadly is there. DangerMap::build
// first settles when each bomb goes off, from its fuse and whatever sets it off sooner, and only
// then turns the traced crosses into windows, which the queries read. The map keeps a pointer to
// the board it was built from, so that board must outlive the queries, and a changed board needs a
// new build.
void BlastShape::trace(const Board& board, Cell origin, int range, bool overBombs) {
  count = 0;
  blockCount = 0;
  cells[static_cast<std::size_t>(count++)] = origin;
  // The clamp bounds the writes below: four arms of 24 cells and the centre make 97, exactly the
  // size of the array.
  const int reach = std::clamp(range, 0, kMaxRange);
  for (const Cell step : kSteps) {
    Cell c = origin;
    for (int i = 1; i <= reach; ++i) {
      c = c + step;
      if (board.isWall(c)) break;
      if (board.isBlock(c)) {
        blocks[static_cast<std::size_t>(blockCount++)] = c;
        break;
      }
      if (board.hasBomb(c) && !overBombs) break;
      cells[static_cast<std::size_t>(count++)] = c;
    }
  }
}

bool BlastShape::covers(Cell c) const {
  for (int i = 0; i < count; ++i)
    if (cells[static_cast<std::size_t>(i)] == c) return true;
  return false;
}

void DangerMap::build(const Board& board, const DangerTiming& timing) {
  board_ = &board;
  const auto n = static_cast<std::size_t>(board.size());
  windows_.resize(n);
  // Zeroed counts are what discard the windows of the last build; the windows themselves stay in
  // storage and are overwritten as new ones come.
  counts_.assign(n, 0);
  bombAt_.assign(n, -1);
  bombGone_.assign(n, 0.0f);
  lastEnd_ = 0.0f;

  const auto& bombs = board.bombs();
  times_.resize(bombs.size());
  shapes_.resize(bombs.size());
  for (std::size_t i = 0; i < bombs.size(); ++i) {
    // An overdue fuse counts as going off now, so no explosion time is negative.
    times_[i] = std::max(0.0f, bombs[i].fuse);
    shapes_[i].trace(board, bombs[i].cell, bombs[i].range, /*overBombs=*/true);
    if (board.contains(bombs[i].cell))
      bombAt_[static_cast<std::size_t>(board.indexOf(bombs[i].cell))] = static_cast<int>(i);
  }

  // A blast burning now sets off the bombs it touches.
  auto touchedBombs = [&](Cell c, auto&& visit) {
    // Looking at neighbours is enough for a bomb lying on an arm: it is found from the cell before
    // it on that arm.
    for (const Cell step : kSteps) {
      const Cell m = c + step;
      if (!board.contains(m)) continue;
      const int j = bombAt_[static_cast<std::size_t>(board.indexOf(m))];
      if (j >= 0) visit(static_cast<std::size_t>(j));
    }
  };
  for (const BlastSight& b : board.blasts())
    touchedBombs(b.cell, [&](std::size_t j) { times_[j] = std::min(times_[j], timing.chainDelay); });
  for (const Board::Hazard& h : board.hazards()) {
    if (!board.contains(h.cell)) continue;
    const int j = bombAt_[static_cast<std::size_t>(board.indexOf(h.cell))];
    if (j >= 0)
      times_[static_cast<std::size_t>(j)] =
          std::min(times_[static_cast<std::size_t>(j)], h.from + timing.chainDelay);
  }

  // Chains: relax until no bomb goes off any earlier (at most one round per bomb).
  for (std::size_t round = 0; round < bombs.size(); ++round) {
    bool changed = false;
    for (std::size_t i = 0; i < bombs.size(); ++i) {
      const BlastShape& s = shapes_[i];
      for (int k = 0; k < s.count; ++k)
        touchedBombs(s.cells[static_cast<std::size_t>(k)], [&](std::size_t j) {
          // With a delay of 0.03, a bomb going off at 1.0 pulls one it touches from 2.5 down to
          // 1.03. Times only ever fall here, so the rounds settle.
          if (j != i && times_[j] > times_[i] + timing.chainDelay) {
            times_[j] = times_[i] + timing.chainDelay;
            changed = true;
          }
        });
    }
    if (!changed) break;
  }

  for (std::size_t i = 0; i < bombs.size(); ++i) {
    const BlastShape& s = shapes_[i];
    if (board.contains(bombs[i].cell)) {
      float& gone = bombGone_[static_cast<std::size_t>(board.indexOf(bombs[i].cell))];
      // Where several bombs share a cell, the latest end counts, so the cell stays shut until the
      // last of them is over.
      gone = std::max(gone, times_[i] + timing.blastLife);
    }
    for (int k = 0; k < s.count; ++k) {
      const Cell c = s.cells[static_cast<std::size_t>(k)];
      // A bomb going off at 2.0 with a lead of 0.1 and a life of 0.5 makes its cells deadly from
      // 1.9 to 2.5.
      if (board.contains(c))
        addWindow(board.indexOf(c), {std::max(0.0f, times_[i] - timing.lead), times_[i] + timing.blastLife});
    }
  }
  for (const BlastSight& b : board.blasts())
    if (board.contains(b.cell)) addWindow(board.indexOf(b.cell), {0.0f, std::max(0.0f, b.left)});
  for (const Board::Hazard& h : board.hazards())
    if (board.contains(h.cell)) addWindow(board.indexOf(h.cell), {std::max(0.0f, h.from), h.to});
  // A cell walled up is deadly for good; it does not count towards the last blast's end.
  const float lastBlast = lastEnd_;
  for (const BlastSight& c : board.closing())
    if (board.contains(c.cell)) addWindow(board.indexOf(c.cell), {std::max(0.0f, c.left), kForever});
  // The closing cells have just pushed lastEnd_ up to kForever. EscapeSearch sizes its search by
  // this value, so it is put back to the end of the last passing danger.
  lastEnd_ = lastBlast;
}

void DangerMap::addWindow(int index, Window w) {
  lastEnd_ = std::max(lastEnd_, w.to);
  auto& list = windows_[static_cast<std::size_t>(index)];
  std::uint8_t& count = counts_[static_cast<std::size_t>(index)];
  // Overlapping windows become one.
  for (std::uint8_t i = 0; i < count; ++i) {
    Window& x = list[i];
    // Touching ends count as overlap: 1.0 to 1.5 and 1.5 to 2.0 become 1.0 to 2.0. The widened
    // window is not compared with the rest of the list, so stored windows may overlap each other;
    // the queries scan them all and do not mind.
    if (w.from <= x.to && x.from <= w.to) {
      x.from = std::min(x.from, w.from);
      x.to = std::max(x.to, w.to);
      return;
    }
  }
  if (count < kWindowsPerCell) {
    list[count++] = w;
    return;
  }
  // Full: widen the window nearest in time to cover it too, which only adds danger.
  std::uint8_t nearest = 0;
  float gap = std::numeric_limits<float>::max();
  for (std::uint8_t i = 0; i < count; ++i) {
    // The larger difference is the gap between the two: for a new window 3.0 to 3.5 against a
    // stored 1.0 to 1.5, it is 1.5.
    const float g = std::max(list[i].from - w.to, w.from - list[i].to);
    if (g < gap) {
      gap = g;
      nearest = i;
    }
  }
  list[nearest].from = std::min(list[nearest].from, w.from);
  list[nearest].to = std::max(list[nearest].to, w.to);
}

bool DangerMap::clear(Cell c, float from, float to) const {
  // Outside the board, or before any build, a cell counts as clear; keeping walkers off such cells
  // is the work of walkable.
  if (!board_ || !board_->contains(c)) return true;
  const auto index = static_cast<std::size_t>(board_->indexOf(c));
  for (std::uint8_t i = 0; i < counts_[index]; ++i) {
    const Window& w = windows_[index][i];
    // Strict on both sides: a stay that ends just as a window starts, or starts just as one ends,
    // is clear.
    if (w.from < to && from < w.to) return false;
  }
  return true;
}

bool DangerMap::clearFrom(Cell c, float from) const {
  return clear(c, from, std::numeric_limits<float>::max());
}

bool DangerMap::walkable(Cell c, float t) const {
  // isSolid also holds for cells outside the board, so the index taken below is in range.
  if (!board_ || board_->isSolid(c)) return false;
  if (!board_->hasBomb(c)) return true;
  return t >= bombGone_[static_cast<std::size_t>(board_->indexOf(c))];
}

// The pointer leads into the map's own storage, so it is good only until the next build.
int DangerMap::windowsAt(Cell c, const Window*& first) const {
  first = nullptr;
  if (!board_ || !board_->contains(c)) return 0;
  const auto index = static_cast<std::size_t>(board_->indexOf(c));
  first = windows_[index].data();
  return counts_[index];
}

float DangerMap::nextBlast(Cell c, float from) const {
  float first = std::numeric_limits<float>::max();
  if (!board_ || !board_->contains(c)) return first;
  const auto index = static_cast<std::size_t>(board_->indexOf(c));
  for (std::uint8_t i = 0; i < counts_[index]; ++i) {
    const Window& w = windows_[index][i];
    // Windows already over at `from` are skipped. One still burning then gives its own start, so
    // the result can be earlier than `from`.
    if (w.to > from) first = std::min(first, w.from);
  }
  return first;
}

bool DangerMap::threatened(Cell c) const {
  if (!board_ || !board_->contains(c)) return false;
  return counts_[static_cast<std::size_t>(board_->indexOf(c))] > 0;
}

}  // namespace game::planner
