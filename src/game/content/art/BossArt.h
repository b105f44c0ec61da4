// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces the boss families share.
#include <vector>

#include "engine/render/Image.h"

namespace game::content {

/// Four frames, 24x24: the violet shield of the black detonaut.
std::vector<engine::Image> bossForceField();

}  // namespace game::content
