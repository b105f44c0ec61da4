// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the mirror of a hero on another device of a networked battle is drawn between the
// reports of where that hero is. A report is already old when it arrives (half a round
// trip for each leg it travelled), so the mirror is drawn where the hero is now: the last
// report carried on along its heading by the report's age, and for a short moment more
// when the next report is late, never into a wall or a block. The drawn hero follows that
// point at up to three times its speed, so a late or stalled link is caught up without a jump,
// and never moves against the heading it shows.
//
// A bot of the battle is drawn the same way on a joining device, but a bot's host reports
// only its turns: its last report is carried on until the next one comes, as far as the
// way ahead is free (setLateCarry(kUntilNextReport)).
//
// Main thread only; times are seconds of the steady clock.
#include <functional>
#include <optional>

#include "engine/core/Vec2.h"

namespace game {

class RemoteHeroMotion {
 public:
  /// How long past a report's age it is still carried on when the next one is late.
  static constexpr float kLateCarrySeconds = 0.08f;
  /// The drawn hero catches up at most this many times its speed.
  static constexpr float kCatchUp = 3.0f;
  /// For one that reports only its turns: carried on until the next report.
  static constexpr float kUntilNextReport = 1.0e9f;
  /// Cells ahead looked at for a wall, at most.
  static constexpr int kMostCellsAhead = 64;

  /// How long past a report's age it is carried on (kLateCarrySeconds unless set).
  void setLateCarry(float seconds) { lateCarry_ = seconds; }

  /// Whether the cell whose centre is given can be walked into.
  using FreeCell = std::function<bool(engine::Vec2 cellCentre)>;

  /// A report: the hero's body at `position`, heading `direction` (a Directions value),
  /// received at `now`, `age` seconds after it was sent.
  void report(engine::Vec2 position, int direction, double now, float age);
  /// The hero is known to be at `position` at once (it planted a bomb there), standing.
  void standAt(engine::Vec2 position, double now);
  bool hasReport() const { return last_.has_value(); }

  /// Where the hero is estimated to be at `now`, at `speed` cells a second.
  engine::Vec2 estimate(double now, float speed, const FreeCell& isFree) const;

  struct Step {
    engine::Vec2 position;
    int direction;
  };
  /// One frame of `dt` seconds from the drawn `from`; nothing before the first report.
  std::optional<Step> step(engine::Vec2 from, float speed, float dt, double now,
                           const FreeCell& isFree) const;

 private:
  struct Report {
    engine::Vec2 position;
    int direction;
    double at;
    float age;
  };
  std::optional<Report> last_;
  float lateCarry_ = kLateCarrySeconds;
};

}  // namespace game
