// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small effects other pictures are built from: the smoke puff of a death, the
// sparkle of a portal or a pick-up. 16x16 frames.
#include <vector>

#include "engine/render/Image.h"

namespace game::content {

/// Five frames: a puff that swells and thins away. Drawn once per process: many pictures
/// are built on it (every block's and menu button's break draws it again otherwise).
const std::vector<engine::Image>& smokePuff();
/// Four frames: a star that flashes and shrinks.
std::vector<engine::Image> sparkleFrames();
/// Four frames of a looping flame filling a cell.
std::vector<engine::Image> fireFrames();

}  // namespace game::content
