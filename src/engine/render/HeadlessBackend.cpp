// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/HeadlessBackend.h"

#include <algorithm>

namespace engine {

Vec2 HeadlessBackend::measureText(const std::string& text, float pixelSize, bool bold) {
  // Count code points, not bytes, so accented text measures like plain text.
  std::size_t chars = static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  float perChar = pixelSize * (bold ? 0.6f : 0.55f);
  return {static_cast<float>(chars) * perChar, pixelSize};
}

}  // namespace engine
