// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures on disk: the window's frame saved by --screenshot, and the reference pictures
// tests compare frames with. PNG (8 bits a channel, RGB or RGBA, not interlaced) is read and
// written; a name ending in ".ppm" is written as a binary PPM instead.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace engine {

/// Writes `image` to `path` without its opacity (PNG, or PPM by the name's ending). Empty
/// when it worked, else one line saying what went wrong.
std::string writePicture(const std::filesystem::path& path, const Image& image);

/// Reads a PNG file into 0xRRGGBBAA pixels (opaque when the file has no alpha). Null, with
/// `error` set to one line, for a file that is missing or no PNG of the kinds above.
std::optional<Image> readPng(const std::filesystem::path& path, std::string* error);

}  // namespace engine
