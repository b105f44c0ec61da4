// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A level file that cannot be used. The message names the file and what is wrong,
// ready to show as one line: names and values from the file are outside text, so the
// line is cut to a bounded length.
#include <stdexcept>
#include <string>

#include "engine/core/QuotedText.h"

namespace engine {

class TiledMapError : public std::runtime_error {
 public:
  TiledMapError(const std::string& file, const std::string& reason)
      : std::runtime_error(escapeBytes(file) + ": " + shortened(reason)), file_(file) {}
  /// The file the problem is in (a map or one of its tilesets).
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

}  // namespace engine
