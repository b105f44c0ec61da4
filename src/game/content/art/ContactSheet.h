// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture of many sprites at once, for looking at the art while drawing it: each
// animation (the frames sharing a folder) on its own labelled strip, enlarged by a
// whole factor, on a dark checkerboard. Written as binary PPM; `convert x.ppm x.png`
// turns it into something any viewer opens.
#include <string>

#include "game/content/art/ArtBook.h"

namespace game::content {

/// Lays out every entry of `book` whose path starts with `prefix` (all for an empty
/// prefix), `scale` times enlarged, on a sheet about `width` pixels wide.
engine::Image contactSheet(const ArtBook& book, const std::string& prefix, int scale = 3, int width = 1600);

/// A made-up corner of a level of `stage` (1..8) with heroes, enemies, blocks, a bomb,
/// a blast, power-ups and the portal, to judge how the pieces read together.
engine::Image mockLevel(const ArtBook& book, int stage, int scale = 3);

/// Writes `img` as binary PPM (alpha composited already). Returns false when the file
/// cannot be written.
bool writePpm(const engine::Image& img, const std::string& path);

/// contactSheet + writePpm of the process's art book.
bool writeContactSheet(const std::string& path, const std::string& prefix = {}, int scale = 3);

}  // namespace game::content
