// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text pixel grids: one character per pixel, one line per row, the top row first.
// A line may hold several frames side by side, separated by spaces, and a blank
// line starts the next band of frames, so an animation reads left to right:
//
//   ..KK..  ..KK..
//   .KWWK.  .KWWK.
//
//   (next band: frames 2, 3, ...)
//
// Leading and trailing spaces of a line are ignored, so grids can be indented.
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "game/content/art/Palette.h"

namespace game::content {

/// A sheet that cannot be drawn; the message names the sheet, the palette and the fault.
class ArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Every frame of a sheet, in reading order (band by band, left to right). Each frame
/// must be exactly `width` x `height` pixels and use only characters of `palette`;
/// otherwise throws ArtError.
std::vector<engine::Image> drawSheet(std::string_view sheet, const Palette& palette, std::string_view text,
                                     int width, int height);

/// A sheet holding exactly one frame.
engine::Image drawGrid(std::string_view sheet, const Palette& palette, std::string_view text, int width,
                       int height);

}  // namespace game::content
