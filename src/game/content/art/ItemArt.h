// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Power-up icons (shared with the shop and pop-ups) and the coin face.
#include <string_view>

#include "engine/render/Image.h"

namespace game::content {

/// The 12x12 icon of a power-up kind (a name of kPowerUps).
engine::Image powerUpIcon(std::string_view kind);
/// The coin's front face, 16x16.
engine::Image coinFace();

}  // namespace game::content
