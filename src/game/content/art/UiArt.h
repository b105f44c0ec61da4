// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// User-interface pictures that come in any size: the panels and the brick buttons of
// the menus. The registered sprites are the standard sizes of ArtPaths.h; screens
// that need another size draw one here (whole-pixel borders stay crisp).
#include <string_view>

#include "engine/render/Image.h"

namespace game::content {

/// A panel of `style` (a name of kPanelStyles), at least 8x8 pixels.
engine::Image panelImage(int width, int height, std::string_view style);

/// A menu button in the brick style `look` (a name of kBlockLooks), 16 pixels high;
/// `state` is one of kButtonStates.
engine::Image menuButtonImage(std::string_view look, int width, std::string_view state);

}  // namespace game::content
