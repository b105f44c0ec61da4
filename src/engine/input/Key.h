// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keyboard keys by physical position, so WASD stays WASD on any layout. The numbers are
// the USB keyboard usage codes, which SDL's scancodes also are; every code below
// kKeyCount is a valid Key, named or not.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// clang-format off
enum class Key : int {
  Unknown = 0,
  A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num1 = 30, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Num0,
  Enter = 40,
  Escape = 41,
  Backspace = 42,
  Tab = 43,
  Space = 44,
  Minus = 45,
  Equals = 46,
  LeftBracket = 47,
  RightBracket = 48,
  Backslash = 49,
  Semicolon = 51,
  Apostrophe = 52,
  Grave = 53,
  Comma = 54,
  Period = 55,
  Slash = 56,
  F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Pause = 72,
  Insert = 73,
  Home = 74,
  PageUp = 75,
  Delete = 76,
  End = 77,
  PageDown = 78,
  Right = 79,
  Left = 80,
  Down = 81,
  Up = 82,
  KeypadEnter = 88,
  LeftCtrl = 224,
  LeftShift = 225,
  LeftAlt = 226,
  RightCtrl = 228,
  RightShift = 229,
  RightAlt = 230,
};
// clang-format on

/// Number of distinct key codes.
inline constexpr int kKeyCount = 512;

/// Key from a name as written in input scripts: "Space", "Left", "Enter" (or "Return"),
/// "Escape", "F1".."F12", "A".."Z", "0".."9", "Left Shift", "Page Up", "-", ... Case and
/// spaces do not matter. Empty when unknown.
std::optional<Key> keyFromName(std::string_view name);
/// The script name of a key ("Space", "Left", "A", ...); "Unknown" for an unnamed code.
std::string keyName(Key key);

}  // namespace engine
