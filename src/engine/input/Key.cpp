#include "engine/input/Key.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {
std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Names SDL spells differently from what players and scripts write.
constexpr std::array<std::pair<std::string_view, Key>, 21> kAliases{{
    {"space", Key::Space},
    {"left", Key::Left},
    {"right", Key::Right},
    {"up", Key::Up},
    {"down", Key::Down},
    {"enter", Key::Enter},
    {"return", Key::Enter},
    {"escape", Key::Escape},
    {"esc", Key::Escape},
    {"backspace", Key::Backspace},
    {"tab", Key::Tab},
    {"f3", Key::F3},
    {"keypadenter", Key::KeypadEnter},
    {"w", Key::W},
    {"a", Key::A},
    {"s", Key::S},
    {"d", Key::D},
    // SDL's names of these hold a space, which a script line cannot.
    {"rightshift", Key::RightShift},
    {"rshift", Key::RightShift},
    {"rightctrl", Key::RightCtrl},
    {"rctrl", Key::RightCtrl},
}};
}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::string l = lower(name);
  for (auto& [alias, key] : kAliases)
    if (alias == l) return key;
  // SDL's own table covers letters, digits and the rest; it needs no initialised subsystem.
  SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
  if (code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  return static_cast<Key>(code);
}

std::string keyName(Key key) {
  static constexpr std::array<std::pair<Key, std::string_view>, 14> kCanonical{{
      {Key::Space, "Space"},
      {Key::Left, "Left"},
      {Key::Right, "Right"},
      {Key::Up, "Up"},
      {Key::Down, "Down"},
      {Key::Enter, "Enter"},
      {Key::Escape, "Escape"},
      {Key::Backspace, "Backspace"},
      {Key::Tab, "Tab"},
      {Key::F3, "F3"},
      {Key::KeypadEnter, "KeypadEnter"},
      {Key::RightShift, "RightShift"},
      {Key::RightCtrl, "RightCtrl"},
      {Key::Unknown, "Unknown"},
  }};
  for (auto& [k, n] : kCanonical)
    if (k == key) return std::string(n);
  const char* n = SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
  return n ? std::string(n) : std::string();
}

}  // namespace engine
