// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 32 named collision/render layers. Index 0 is "Default"; every other name is
// defined at start-up by the program, which also decides what the layers mean.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  /// Index of the layer called `name`, or -1 when no layer has that name.
  static int nameToLayer(std::string_view name);
  /// Name of layer `index`; empty for an unnamed or out-of-range index.
  static std::string layerToName(int index);
  /// Names layer `index` (0..31). Renaming is allowed; an out-of-range index is ignored.
  static void define(int index, std::string name);
  /// Bit mask of the named layers; unknown names add nothing.
  static std::uint32_t getMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
