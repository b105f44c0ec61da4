// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's icon: its bomb with a lit fuse, the same picture play draws, for the window
// and the desktop's menus.
#include "engine/render/Image.h"

namespace game::content {

/// The side of the icon's own pixel art; every size is a whole multiple of it.
inline constexpr int kIconArtSize = 16;

/// The icon at `size` x `size` pixels, each art pixel blown up as a square block.
/// Throws std::invalid_argument unless `size` is a positive multiple of kIconArtSize.
engine::Image gameIcon(int size);

}  // namespace game::content
