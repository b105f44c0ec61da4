// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input/KeyboardLayout.h"

#include <cctype>

namespace engine {

namespace {

KeyboardLayout::Source& installed() {
  static KeyboardLayout::Source source;
  return source;
}

Key usKeyOf(char letter) {
  const char name[2] = {letter, '\0'};
  return keyFromName(name).value_or(Key::Unknown);
}

}  // namespace

void KeyboardLayout::install(Source source) { installed() = std::move(source); }

void KeyboardLayout::reset() { installed() = Source{}; }

std::string KeyboardLayout::label(Key key) {
  if (const auto& own = installed().label) {
    std::string shown = own(key);
    if (!shown.empty()) return shown;
  }
  return keyName(key);
}

Key KeyboardLayout::keyOf(char letter) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  if (const auto& own = installed().keyOf)
    if (const auto key = own(lower)) return *key;
  return usKeyOf(lower);
}

}  // namespace engine
