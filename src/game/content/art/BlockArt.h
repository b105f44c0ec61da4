// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Breakable blocks: one look per stage plus the menu's bush. Other families reuse the
// idle pictures (level-select buttons, menu bricks) and the breaking steps.
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace game::content {

/// The idle picture of a block look (a name of kBlockLooks), 16x16.
engine::Image blockIdle(std::string_view look);
/// Six frames: cracks, a flash, chunks flying apart with dust, and nothing.
std::vector<engine::Image> breakFrames(const engine::Image& idle);

}  // namespace game::content
