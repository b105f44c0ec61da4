// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/Palette.h"

namespace game::content {

// Keeps a colour and a defined flag per byte value, with '.' defined first and left at colour 0
// unless an entry lists it. The unsigned char casts keep a negative char from indexing before the
// arrays.
Palette::Palette(std::string name, std::initializer_list<Entry> entries) : name_(std::move(name)) {
  defined_[static_cast<unsigned char>('.')] = true;
  for (auto [c, colour] : entries) {
    colours_[static_cast<unsigned char>(c)] = colour;
    defined_[static_cast<unsigned char>(c)] = true;
  }
}

Palette Palette::with(std::string name, std::initializer_list<Entry> changes) const {
  // Copying first keeps the characters that `changes` does not list.
  Palette copy = *this;
  copy.name_ = std::move(name);
  for (auto [c, colour] : changes) {
    copy.colours_[static_cast<unsigned char>(c)] = colour;
    copy.defined_[static_cast<unsigned char>(c)] = true;
  }
  return copy;
}

bool Palette::defines(char c) const { return defined_[static_cast<unsigned char>(c)]; }

}  // namespace game::content
