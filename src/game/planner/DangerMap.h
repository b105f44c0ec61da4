// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When and where blasts will burn: every bomb of the board (any owner's) goes off at the
// end of its fuse, or earlier when another blast reaches it (a chain), and burns its cross
// for a blast's life; every blast already burning goes on for what is left of it; other
// harm (fire, fireballs) burns when it was said to, and sets off a bomb in its cell; a cell
// about to be walled up is deadly from then on. Each cell gets the time windows in which a
// walker standing there is caught.
//
// A blast arm covers up to `range` free cells and stops before a wall, a block or another
// bomb; a bomb beside any cell of a blast goes off `chainDelay` after it (the blast piece
// touches it across the shared edge). A bomb's cell can be walked again once its blast is
// over.
//
// Built in place: rebuilt on a board of the same size it allocates nothing, once it has
// held as many bombs.
#include <array>
#include <cstdint>
#include <vector>

#include "game/planner/Board.h"

namespace game::planner {

/// The cells one blast covers and the blocks its arms run into.
struct BlastShape {
  /// Longest arm traced; reaches beyond it are cut there.
  static constexpr int kMaxRange = 24;

  /// The bomb's cell first, then each arm outwards in heading order.
  std::array<Cell, 1 + 4 * kMaxRange> cells{};
  int count = 0;
  /// Blocks that stop an arm: these break.
  std::array<Cell, 4> blocks{};
  int blockCount = 0;

  /// The blast of a bomb of `range` at `origin`. With `overBombs` the arms run on over
  /// other bombs, as the danger map traces them: such a bomb goes off a moment later
  /// and is gone, and a blast fearing a few cells too many does no harm.
  void trace(const Board& board, Cell origin, int range, bool overBombs = false);
  bool covers(Cell c) const;
};

struct DangerTiming {
  /// Seconds a blast burns (its animation).
  float blastLife = 0.5f;
  /// Seconds between a blast touching a bomb and that bomb going off.
  float chainDelay = 0.03f;
  /// Seconds a bomb's blast is feared before it goes off (frames are not instants).
  float lead = 0.0f;
};

class DangerMap {
 public:
  static constexpr int kWindowsPerCell = 4;
  /// The end of a danger that never ends (a cell walled up).
  static constexpr float kForever = 1.0e9f;
  struct Window {
    float from = 0.0f;
    float to = 0.0f;
  };

  void build(const Board& board, const DangerTiming& timing = {});

  /// When bomb `i` of the board goes off, chains counted.
  float explosionTime(std::size_t i) const { return times_[i]; }
  /// No blast burns on `c` at any moment from `from` to `to` (seconds from now).
  bool clear(Cell c, float from, float to) const;
  /// No blast burns on `c` from `from` on.
  bool clearFrom(Cell c, float from) const;
  /// Some blast is coming to `c`, or burns there.
  bool threatened(Cell c) const;
  /// The windows of `c` (at most kWindowsPerCell, in no order): their number, the first
  /// in `first`.
  int windowsAt(Cell c, const Window*& first) const;
  /// When the first blast on `c` that is still burning at `from` or later starts (a huge
  /// number with none).
  float nextBlast(Cell c, float from = 0.0f) const;
  /// When the last blast anywhere is over (0 with none).
  float lastEnd() const { return lastEnd_; }
  /// Whether a walker may step into `c` at `t`: no wall or block, and no bomb, or only one
  /// whose blast is over by then (an exploded bomb is gone with its blast).
  bool walkable(Cell c, float t) const;

 private:
  void addWindow(int index, Window w);

  const Board* board_ = nullptr;
  std::vector<std::array<Window, kWindowsPerCell>> windows_;
  std::vector<std::uint8_t> counts_;
  std::vector<float> times_;
  std::vector<int> bombAt_;
  /// Per cell: when the bomb lying there is gone (0 without one).
  std::vector<float> bombGone_;
  std::vector<BlastShape> shapes_;
  float lastEnd_ = 0.0f;
};

}  // namespace game::planner
