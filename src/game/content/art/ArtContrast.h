// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How well the pieces of a stage look stand apart, as a number per pair: how far, on
// average, each pixel of the front piece lies in colour (CIE76 delta E, in Lab) from the
// nearest colour the back piece shows much of; the ink outline every figure shares is left
// out (it tells nothing apart). Below the minimum two pieces read as one at a glance: a
// green slime on grass.
#include <filesystem>
#include <string>
#include <vector>

#include "game/content/art/ArtBook.h"

namespace game::content {

/// Pairs closer than this fail.
inline constexpr double kMinimumContrast = 20.0;

/// What a stage look puts on screen, as its levels use it: sprite paths by role.
struct StageLook {
  int stage = 0;
  std::vector<std::string> floors, walls, blocks, creatures;
};

/// The look of `stage` (1..8) from its levels' maps ("Stage S-1" .. "Stage S-7" in
/// `levelsFolder`): every sprite their tiles name, sorted by role.
StageLook stageLook(const std::filesystem::path& levelsFolder, int stage);

struct ContrastPair {
  std::string front, back;
  double contrast = 0.0;
  bool passes() const { return contrast >= kMinimumContrast; }
};

/// Every pair that must read apart in `look`: each creature, the bomb, each power-up, the
/// hero and the breakable blocks over the floor; the breakable blocks beside the walls.
std::vector<ContrastPair> stageContrast(const ArtBook& book, const StageLook& look);

/// The colour difference (CIE76 delta E) of two 0xRRGGBBAA colours, opacity left out.
double colourDistance(std::uint32_t a, std::uint32_t b);

/// The contrast of `front` over `back`, each taken over all its pictures.
double contrastBetween(const ArtBook& book, const std::vector<std::string>& front,
                       const std::vector<std::string>& back);

}  // namespace game::content
