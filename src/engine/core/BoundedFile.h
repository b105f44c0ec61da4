// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the program reads a file named from outside (a level, a tileset, an input
// script, a recording): only a regular file is read, and never more than a stated size.
// A device (/dev/zero), a FIFO or a socket would otherwise be read without end or wait
// for a writer that never comes; a folder opens like a file and reads as empty.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct BoundedRead {
  /// The whole file, when it could be read.
  std::optional<std::string> text;
  /// Why not, in a few words ("it is a folder", "No such file or directory", "it is larger
  /// than 16 MiB"); empty when `text` is set.
  std::string why;
  /// The file was refused for its size alone; `size` is as much of it as was seen.
  bool tooLarge = false;
  std::uintmax_t size = 0;
};

/// Reads the regular file at `path`, at most `maxBytes` bytes; a larger one is refused
/// whole. Never blocks on a FIFO and never follows a device.
BoundedRead readBoundedFile(const std::string& path, std::uintmax_t maxBytes);

/// "16 MiB", "512 KiB", "300 bytes": a size limit as a message names it.
std::string sizeText(std::uintmax_t bytes);

}  // namespace engine
