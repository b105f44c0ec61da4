// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The characters of a text pixel grid and the colours they stand for. Every sheet
// names its palette, so a missing character is reported with both names.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace game::content {

/// 0xRRGGBB to an opaque 0xRRGGBBAA pixel.
constexpr std::uint32_t rgb(std::uint32_t hex) { return (hex << 8) | 0xffu; }
/// 0xRRGGBB plus an alpha 0..255.
constexpr std::uint32_t rgba(std::uint32_t hex, std::uint32_t alpha) { return (hex << 8) | (alpha & 0xffu); }
constexpr std::uint32_t kClear = 0;

class Palette {
 public:
  using Entry = std::pair<char, std::uint32_t>;

  /// '.' is always transparent; other characters must be listed.
  Palette(std::string name, std::initializer_list<Entry> entries);

  /// A copy named `name` with some characters changed or added (skins, stage moods).
  Palette with(std::string name, std::initializer_list<Entry> changes) const;

  const std::string& name() const { return name_; }
  bool defines(char c) const;
  /// The colour of `c`; only valid when defines(c).
  std::uint32_t colour(char c) const { return colours_[static_cast<unsigned char>(c)]; }

 private:
  std::string name_;
  std::array<std::uint32_t, 256> colours_{};
  std::array<bool, 256> defined_{};
};

}  // namespace game::content
