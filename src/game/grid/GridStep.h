// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grid step that every walker of the maze shares - the hero, the ordinary enemies,
// the bosses and whatever else walks cell by cell: it has reached the next cell once it
// is more than a set distance (0.95) past the centre of the cell of its last step, along
// its heading. The point to measure is where the walker's body is, never an origin drawn
// above or beside it, so that a step takes the same travel in all four headings.
#include <cmath>

#include "engine/core/Vec2.h"
#include "game/streams/Directions.h"

namespace game::grid {

/// Travel past the last cell centre that makes a step.
inline constexpr float kStepDistance = 0.95f;

/// Centre of the cell that holds `p`: (ceil(x) - 0.5, ceil(y) - 0.5). A point on a cell
/// edge belongs to the cell below it or to its left.
inline engine::Vec2 cellCentre(engine::Vec2 p) { return {std::ceil(p.x) - 0.5f, std::ceil(p.y) - 0.5f}; }

/// True once `body` is more than `distance` past `lastCentre` along `heading` (UP is +y,
/// RIGHT +x); never for NO_MOVEMENT or any value outside the four headings.
inline bool hasPassedCell(engine::Vec2 body, engine::Vec2 lastCentre, int heading,
                          float distance = kStepDistance) {
  switch (static_cast<Directions>(heading)) {
    case Directions::UP:
      return body.y > lastCentre.y + distance;
    case Directions::RIGHT:
      return body.x > lastCentre.x + distance;
    case Directions::DOWN:
      return body.y < lastCentre.y - distance;
    case Directions::LEFT:
      return body.x < lastCentre.x - distance;
    case Directions::NO_MOVEMENT:
      break;
  }
  return false;
}

}  // namespace game::grid
