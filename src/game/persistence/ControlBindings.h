// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which keys and pad buttons play which action, for every place a player can take: the
// hero of the campaign and survival, the four places of a battle at one computer, and the
// game pads in the order they were connected. Part of the options record (OptionsSave).
//
// Keys are positions (engine::Key codes, SDL's scancodes), so W A S D sit where they always
// do on any layout; what a key is called comes from the layout (engine::KeyboardLayout).
// Each action takes up to two keys, so the arrows and W A S D can both move. Pad buttons
// use the game's numbering (engine::PadButton); each pad action takes one button.
//
// Rules a binding keeps (findClash): no key plays two actions of the hero, nor two actions
// anywhere among the battle places (they play at one keyboard); no button plays two actions
// of one pad. The hero never plays beside a battle place, so the two may share keys, and
// pausing stops the game for everyone, so places may share a pause key. Some
// keys are never bound: the mute key, the overlay and full-screen keys; Escape and a pad's
// Back only pause, as they always do.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

enum class ControlAction : std::int32_t { Up = 0, Down, Left, Right, Bomb, Fire, Pause };
inline constexpr int kControlActionCount = 7;
/// "Up", "Bomb", ...
const char* actionName(ControlAction action);

/// No key, no button.
inline constexpr std::int32_t kNoKey = 0;
inline constexpr std::int32_t kNoButton = -1;

struct PlaceKeys {
  /// Two keys per action (key codes; kNoKey for none).
  using Slots = std::array<std::int32_t, 2>;
  Slots up{}, down{}, left{}, right{}, bomb{}, fire{}, pause{};

  Slots& of(ControlAction action);
  const Slots& of(ControlAction action) const;
  bool operator==(const PlaceKeys&) const = default;
};

struct PadButtons {
  std::int32_t up = 12, down = 13, left = 14, right = 15, bomb = 0, fire = 1, pause = 9;

  std::int32_t& of(ControlAction action);
  std::int32_t of(ControlAction action) const;
  bool operator==(const PadButtons&) const = default;
};

/// The places that have keys of their own.
enum class KeyPlace : std::int32_t { Hero = 0, Battle1, Battle2, Battle3, Battle4 };
inline constexpr int kKeyPlaceCount = 5;
inline constexpr int kBattlePlaces = 4;
/// Pads with buttons of their own; a fifth pad and later ones play with the defaults.
inline constexpr int kBoundPads = 4;

struct ControlBindings {
  PlaceKeys hero = heroDefaults();
  std::array<PlaceKeys, kBattlePlaces> battle{battleDefaults(1), battleDefaults(2), battleDefaults(3),
                                              battleDefaults(4)};
  std::array<PadButtons, kBoundPads> pads{};

  PlaceKeys& keysOf(KeyPlace place);
  const PlaceKeys& keysOf(KeyPlace place) const;
  /// The buttons of pad `number` (1 = the first connected); the defaults past kBoundPads.
  const PadButtons& padOf(int number) const;

  /// Arrows and W A S D move, Space plants, Z fires, Escape pauses.
  static PlaceKeys heroDefaults();
  /// Place 1 as the hero; place 2 I J K L, right Shift, right Ctrl; places 3 and 4 none (pads).
  static PlaceKeys battleDefaults(int place);

  bool operator==(const ControlBindings&) const = default;
};

/// Why a key cannot play an action now: "Space is P2's Bomb", "M is the mute key". Nothing
/// when it can. `slot` is the one being bound (binding a key where it already is is fine).
std::optional<std::string> findKeyClash(const ControlBindings& bindings, KeyPlace place, ControlAction action,
                                        int slot, std::int32_t key);
/// The same for a button of pad `pad` (1..kBoundPads).
std::optional<std::string> findButtonClash(const ControlBindings& bindings, int pad, ControlAction action,
                                           std::int32_t button);
/// Whether the key bound at (place, action, slot) also plays another action by the rules
/// above (a record edited by hand): the controls screen shows such keys.
bool keyClashes(const ControlBindings& bindings, KeyPlace place, ControlAction action, int slot);
bool buttonClashes(const ControlBindings& bindings, int pad, ControlAction action);

/// The keys of a place as a hint names them: "I J K L, Right Shift, Right Ctrl" (up, left,
/// down and right, then bomb and fire), in the names of the player's keyboard; the first
/// key of each action, "-" for an action without one; empty for a place without keys.
std::string keysHint(const PlaceKeys& keys);

/// "Hero", "P1" ... "P4": how messages name a place.
std::string placeName(KeyPlace place);
/// "A", "B", "Start", "D-pad Up" ...
std::string padButtonName(std::int32_t button);

}  // namespace game
