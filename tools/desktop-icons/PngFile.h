// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a picture as a PNG file (8-bit RGBA, no interlace), the format desktops want
// for application icons.
#include <filesystem>
#include <string>

#include "engine/render/Image.h"

namespace desktop_icons {

/// Writes `image` to `path`. False, with one line in `error`, when the file cannot be written.
bool writePng(const engine::Image& image, const std::filesystem::path& path, std::string* error);

}  // namespace desktop_icons
