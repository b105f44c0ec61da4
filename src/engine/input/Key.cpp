// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input/Key.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string>
#include <utility>

namespace engine {
namespace {

// Lower case without spaces, so "Left Shift", "leftshift" and "LEFT SHIFT" are one name.
std::string folded(std::string_view s) {
  std::string out;
  // The unsigned type matters: std::tolower is undefined for negative values other than EOF, which
  // bytes above 127 could become as plain char.
  for (unsigned char c : s)
    if (c != ' ') out.push_back(static_cast<char>(std::tolower(c)));
  return out;
}

struct Named {
  Key key;
  std::string_view name;
};

// The names keyName() gives; keyFromName() reads them and the aliases below.
constexpr std::array<Named, 34> kNames{{
    {Key::Enter, "Enter"},
    {Key::Escape, "Escape"},
    {Key::Backspace, "Backspace"},
    {Key::Tab, "Tab"},
    {Key::Space, "Space"},
    {Key::Minus, "-"},
    {Key::Equals, "="},
    {Key::LeftBracket, "["},
    {Key::RightBracket, "]"},
    {Key::Backslash, "\\"},
    {Key::Semicolon, ";"},
    {Key::Apostrophe, "'"},
    {Key::Grave, "`"},
    {Key::Comma, ","},
    {Key::Period, "."},
    {Key::Slash, "/"},
    {Key::Pause, "Pause"},
    {Key::Insert, "Insert"},
    {Key::Home, "Home"},
    {Key::PageUp, "Page Up"},
    {Key::Delete, "Delete"},
    {Key::End, "End"},
    {Key::PageDown, "Page Down"},
    {Key::Right, "Right"},
    {Key::Left, "Left"},
    {Key::Down, "Down"},
    {Key::Up, "Up"},
    {Key::KeypadEnter, "KeypadEnter"},
    {Key::LeftCtrl, "Left Ctrl"},
    {Key::LeftShift, "Left Shift"},
    {Key::LeftAlt, "Left Alt"},
    {Key::RightCtrl, "Right Ctrl"},
    {Key::RightShift, "Right Shift"},
    {Key::RightAlt, "Right Alt"},
}};

// Accepted on input only; keyName() never returns these spellings.
constexpr std::array<Named, 4> kAliases{{
    {Key::Enter, "Return"},
    {Key::Escape, "Esc"},
    {Key::KeypadEnter, "Keypad Enter"},
    {Key::Delete, "Del"},
}};

int code(Key key) { return static_cast<int>(key); }

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  const std::string f = folded(name);
  if (f.empty()) return std::nullopt;
  // Relies on A to Z being consecutive: "c" gives 4 + 2 = 6, which is Key::C.
  if (f.size() == 1 && f[0] >= 'a' && f[0] <= 'z') return static_cast<Key>(code(Key::A) + (f[0] - 'a'));
  if (f.size() == 1 && f[0] >= '1' && f[0] <= '9') return static_cast<Key>(code(Key::Num1) + (f[0] - '1'));
  // Num0 follows Num9 in the codes, so zero cannot share the digit arithmetic above.
  if (f == "0") return Key::Num0;
  // The length check leaves a lone "f" to the letter case. "F12" gives 58 + 12 - 1 = 69, while
  // "F13" falls through to the tables and finds nothing.
  if (f.size() >= 2 && f[0] == 'f' &&
      std::all_of(f.begin() + 1, f.end(), [](char c) { return std::isdigit(c); })) {
    const int n = std::stoi(f.substr(1));
    if (n >= 1 && n <= 12) return static_cast<Key>(code(Key::F1) + n - 1);
  }
  for (const auto& table : {std::span<const Named>(kNames), std::span<const Named>(kAliases)})
    for (const Named& n : table)
      if (folded(n.name) == f) return n.key;
  return std::nullopt;
}

// Mirrors the arithmetic of keyFromName(), so a name returned here reads back as the same key,
// except "Unknown", which reads back as empty.
std::string keyName(Key key) {
  const int c = code(key);
  if (c >= code(Key::A) && c <= code(Key::Z))
    return std::string(1, static_cast<char>('A' + c - code(Key::A)));
  if (c >= code(Key::Num1) && c <= code(Key::Num9))
    return std::string(1, static_cast<char>('1' + c - code(Key::Num1)));
  if (key == Key::Num0) return "0";
  if (c >= code(Key::F1) && c <= code(Key::F12)) return "F" + std::to_string(c - code(Key::F1) + 1);
  for (const Named& n : kNames)
    if (n.key == key) return std::string(n.name);
  return "Unknown";
}

}  // namespace engine
