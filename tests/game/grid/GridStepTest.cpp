// SPDX-License-Identifier: GPL-3.0-or-later
// The grid step shared by the hero, the enemies and the bosses: more than 0.95 past the
// last cell centre along the heading, alike in all four headings.
#include <gtest/gtest.h>

#include "game/grid/GridStep.h"

namespace game {
namespace {

TEST(GridStep, AStepNeedsMoreThanTheStepDistanceAlongTheHeadingOnly) {
  const engine::Vec2 centre{2.5f, 2.5f};
  struct Case {
    Directions heading;
    engine::Vec2 along;
  };
  const Case cases[] = {{Directions::UP, {0, 1}},
                        {Directions::RIGHT, {1, 0}},
                        {Directions::DOWN, {0, -1}},
                        {Directions::LEFT, {-1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.heading));
    const int h = static_cast<int>(c.heading);
    EXPECT_FALSE(grid::hasPassedCell(centre + c.along * 0.95f, centre, h))
        << "exactly the distance is not past it";
    EXPECT_TRUE(grid::hasPassedCell(centre + c.along * 0.96f, centre, h));
    EXPECT_FALSE(grid::hasPassedCell(centre - c.along * 2.0f, centre, h)) << "travel against the heading";
    const engine::Vec2 across{c.along.y, c.along.x};
    EXPECT_FALSE(grid::hasPassedCell(centre + across * 2.0f, centre, h)) << "travel across the heading";
  }
  EXPECT_FALSE(grid::hasPassedCell({9.0f, 9.0f}, centre, static_cast<int>(Directions::NO_MOVEMENT)));
  EXPECT_FALSE(grid::hasPassedCell({9.0f, 9.0f}, centre, -1));
}

TEST(GridStep, TheCellCentreOfAPointOnAnEdgeIsTheCellBelowOrLeft) {
  EXPECT_EQ(grid::cellCentre({3.45f, 2.0f}), (engine::Vec2{3.5f, 1.5f}));
  EXPECT_EQ(grid::cellCentre({-1.0f, -0.2f}), (engine::Vec2{-1.5f, -0.5f}));
}

}  // namespace
}  // namespace game
