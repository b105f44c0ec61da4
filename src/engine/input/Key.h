#pragma once
// Keyboard keys by physical position (SDL scancodes), so WASD stays WASD on any
// layout. Every SDL_Scancode value is a valid Key; the names below are the ones
// the game reads.
#include <SDL2/SDL_scancode.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Key : int {
  Unknown = SDL_SCANCODE_UNKNOWN,
  A = SDL_SCANCODE_A,
  D = SDL_SCANCODE_D,
  I = SDL_SCANCODE_I,
  J = SDL_SCANCODE_J,
  K = SDL_SCANCODE_K,
  L = SDL_SCANCODE_L,
  S = SDL_SCANCODE_S,
  W = SDL_SCANCODE_W,
  X = SDL_SCANCODE_X,
  Z = SDL_SCANCODE_Z,
  Enter = SDL_SCANCODE_RETURN,
  Escape = SDL_SCANCODE_ESCAPE,
  Backspace = SDL_SCANCODE_BACKSPACE,
  Tab = SDL_SCANCODE_TAB,
  Space = SDL_SCANCODE_SPACE,
  F3 = SDL_SCANCODE_F3,
  Right = SDL_SCANCODE_RIGHT,
  Left = SDL_SCANCODE_LEFT,
  Down = SDL_SCANCODE_DOWN,
  Up = SDL_SCANCODE_UP,
  KeypadEnter = SDL_SCANCODE_KP_ENTER,
  RightShift = SDL_SCANCODE_RSHIFT,
  RightCtrl = SDL_SCANCODE_RCTRL,
};

/// Number of distinct key codes (the size of SDL's scancode table).
inline constexpr int kKeyCount = SDL_NUM_SCANCODES;

/// Key from a name as written in input scripts: "Space", "Left", "Enter", "Escape", "F3",
/// "RightShift", "RightCtrl", "A".."Z", "0".."9", or any SDL scancode name.
/// Case-insensitive. Empty when unknown.
std::optional<Key> keyFromName(std::string_view name);
/// The script name of a key ("Space", "Left", ...).
std::string keyName(Key key);

}  // namespace engine
