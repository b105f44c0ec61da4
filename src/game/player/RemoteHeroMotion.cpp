// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/RemoteHeroMotion.h"

#include <algorithm>
#include <cmath>

#include "game/grid/GridStep.h"

namespace game {

namespace {

// Lies outside 0..3, so unitOf() gives the zero vector and estimate() keeps the reported position.
constexpr int kNoMovement = 4;

engine::Vec2 unitOf(int direction) {
  switch (direction) {
    case 0:
      return {0.0f, 1.0f};
    case 1:
      return {1.0f, 0.0f};
    case 2:
      return {0.0f, -1.0f};
    case 3:
      return {-1.0f, 0.0f};
    default:
      return {0.0f, 0.0f};
  }
}

float dot(engine::Vec2 a, engine::Vec2 b) { return a.x * b.x + a.y * b.y; }
float length(engine::Vec2 a) { return std::sqrt(dot(a, a)); }

}  // namespace

// A negative age counts as zero, so a report is not carried on for less than no time.
void RemoteHeroMotion::report(engine::Vec2 position, int direction, double now, float age) {
  last_ = Report{position, direction, now, std::max(age, 0.0f)};
}

void RemoteHeroMotion::standAt(engine::Vec2 position, double now) {
  last_ = Report{position, kNoMovement, now, 0.0f};
}

engine::Vec2 RemoteHeroMotion::estimate(double now, float speed, const FreeCell& isFree) const {
  if (!last_) return {};
  const engine::Vec2 u = unitOf(last_->direction);
  if (u.x == 0.0f && u.y == 0.0f) return last_->position;
  const float since = static_cast<float>(now - last_->at) + last_->age;
  // With lateCarry_ 0.08, a report aged 0.05 s and received 0.1 s ago gives 0.15 s, capped at 0.13
  // s; at speed 4 that is 0.52 cells.
  const float carried = std::clamp(since, 0.0f, last_->age + lateCarry_) * std::max(speed, 0.0f);
  // Along the grid: no farther than the centre of the last free cell ahead.
  const engine::Vec2 centre = grid::cellCentre(last_->position);
  // For 0.52 cells this looks at three; the spare cells cover a body standing off its cell's
  // centre.
  const int lookAhead = std::min(kMostCellsAhead, static_cast<int>(std::ceil(carried)) + 2);
  int free = 0;
  while (free < lookAhead && (!isFree || isFree(centre + u * static_cast<float>(free + 1)))) ++free;
  // Room is measured from the body, not its cell: 0.3 past the centre with the next cell blocked
  // gives -0.3, raised to 0 so the hero stays put instead of being pulled back.
  const float room = free == lookAhead
                         ? carried
                         : std::max(0.0f, dot(centre + u * static_cast<float>(free) - last_->position, u));
  return last_->position + u * std::min(carried, room);
}

std::optional<RemoteHeroMotion::Step> RemoteHeroMotion::step(engine::Vec2 from, float speed, float dt,
                                                             double now, const FreeCell& isFree) const {
  if (!last_) return std::nullopt;
  const engine::Vec2 target = estimate(now, speed, isFree);
  engine::Vec2 delta = target - from;
  // Never backwards against the heading shown: what lies behind is left to the next turn.
  const engine::Vec2 u = unitOf(last_->direction);
  const float along = dot(delta, u);
  // Removes only the part of the move against the heading; a sideways correction remains. A
  // standing hero has a zero heading, so its whole move is kept.
  if (along < 0.0f) delta = delta - u * along;
  const float distance = length(delta);
  // At speed 4 and a frame of 0.02 s the drawn hero moves at most 0.24 cells.
  const float most = kCatchUp * std::max(speed, 0.0f) * std::max(dt, 0.0f);
  if (distance > most && distance > 0.0f) delta = delta * (most / distance);
  return Step{from + delta, last_->direction};
}

}  // namespace game
