// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/ControlBindings.h"

#include <array>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/KeyboardLayout.h"

namespace game {

namespace {

using engine::Key;

// Looks up, checks and names the keys and pad buttons bound to each action. One switch maps an
// action to its member for keys and buttons alike, and the checks walk places, actions and slots
// through it. A new key is first held against the reserved ones and then against the other uses
// among the places it must not meet. Clashes come back as text for the player, or as a plain yes
// or no for bindings already in the record.
constexpr std::array<const char*, kControlActionCount> kActionNames{"Up",   "Down", "Left", "Right",
                                                                    "Bomb", "Fire", "Pause"};

constexpr std::int32_t code(Key key) { return static_cast<std::int32_t>(key); }

PlaceKeys::Slots keys(Key first, Key second = Key::Unknown) { return {code(first), code(second)}; }

/// Why `key` is never bound to `action`, or nothing.
std::optional<std::string> reservedFor(std::int32_t key, ControlAction action) {
  const Key k = static_cast<Key>(key);
  // The mute key is found by its letter, so the position it reserves follows the keyboard layout,
  // while the keys below are fixed codes.
  if (k == engine::KeyboardLayout::keyOf('m')) return engine::KeyboardLayout::label(k) + " is the mute key";
  if (k == Key::F3) return std::string("F3 shows the frame times");
  if (k == Key::F11) return std::string("F11 is the full-screen key");
  if (k == Key::Escape && action != ControlAction::Pause)
    return std::string("Escape only goes back or pauses");
  return std::nullopt;
}

std::string keyLabel(std::int32_t key) { return engine::KeyboardLayout::label(static_cast<Key>(key)); }

/// The places whose keys must not meet those of `place`.
std::vector<KeyPlace> neighbours(KeyPlace place) {
  // The hero is checked against itself alone. A battle place is checked against all four, itself
  // included, since two of its own actions can meet as well.
  if (place == KeyPlace::Hero) return {KeyPlace::Hero};
  return {KeyPlace::Battle1, KeyPlace::Battle2, KeyPlace::Battle3, KeyPlace::Battle4};
}

/// Where else `key` plays: the first (place, action, slot) other than the one given.
struct Use {
  KeyPlace place;
  ControlAction action;
};
std::optional<Use> otherUse(const ControlBindings& b, KeyPlace place, ControlAction action, int slot,
                            std::int32_t key) {
  // Empty slots all hold kNoKey, so without this any two of them would count as a clash.
  if (key == kNoKey) return std::nullopt;
  for (KeyPlace p : neighbours(place))
    for (int a = 0; a < kControlActionCount; ++a) {
      const auto act = static_cast<ControlAction>(a);
      const PlaceKeys::Slots& slots = b.keysOf(p).of(act);
      for (int s = 0; s < static_cast<int>(slots.size()); ++s) {
        // Skips only the exact slot asked about, so the action's other slot still counts: with W
        // in slot 0 of Up, asking about W for slot 1 finds Up.
        if (p == place && act == action && s == slot) continue;
        // Pausing is everyone's: places may share a pause key.
        if (p != place && act == ControlAction::Pause && action == ControlAction::Pause) continue;
        if (slots[static_cast<std::size_t>(s)] == key) return Use{p, act};
      }
    }
  return std::nullopt;
}

/// The member of a place's keys or a pad's buttons that plays `action`.
template <class Record>
auto& memberOf(Record& record, ControlAction action) {
  // The returned reference is const when the record is, which lets both overloads of of() share
  // this switch. Pause, and any number outside the enum, ends at the last return.
  switch (action) {
    case ControlAction::Up:
      return record.up;
    case ControlAction::Down:
      return record.down;
    case ControlAction::Left:
      return record.left;
    case ControlAction::Right:
      return record.right;
    case ControlAction::Bomb:
      return record.bomb;
    case ControlAction::Fire:
      return record.fire;
    case ControlAction::Pause:
      break;
  }
  return record.pause;
}

std::string owned(KeyPlace place) { return place == KeyPlace::Hero ? "the hero's" : placeName(place) + "'s"; }

}  // namespace

const char* actionName(ControlAction action) {
  // The names are indexed by the enum's number, so they must stay in the order of ControlAction. A
  // negative number becomes a huge index here and gives "?" as well.
  const auto i = static_cast<std::size_t>(action);
  return i < kActionNames.size() ? kActionNames[i] : "?";
}

PlaceKeys::Slots& PlaceKeys::of(ControlAction action) { return memberOf(*this, action); }
const PlaceKeys::Slots& PlaceKeys::of(ControlAction action) const { return memberOf(*this, action); }
std::int32_t& PadButtons::of(ControlAction action) { return memberOf(*this, action); }
std::int32_t PadButtons::of(ControlAction action) const { return memberOf(*this, action); }

PlaceKeys& ControlBindings::keysOf(KeyPlace place) {
  // Reuses the const lookup. Casting const away is allowed because this object is not const
  // itself.
  return const_cast<PlaceKeys&>(static_cast<const ControlBindings&>(*this).keysOf(place));
}

const PlaceKeys& ControlBindings::keysOf(KeyPlace place) const {
  const auto i = static_cast<int>(place);
  // Battle1 to Battle4 are 1 to 4, so Battle3 reads battle[2]. Hero and any number out of range
  // get the hero's keys.
  if (i >= 1 && i <= kBattlePlaces) return battle[static_cast<std::size_t>(i - 1)];
  return hero;
}

const PadButtons& ControlBindings::padOf(int number) const {
  // Static because a reference to it is returned and must outlive the call.
  static const PadButtons kDefaults{};
  if (number < 1 || number > kBoundPads) return kDefaults;
  return pads[static_cast<std::size_t>(number - 1)];
}

PlaceKeys ControlBindings::heroDefaults() {
  PlaceKeys k;
  k.up = keys(Key::Up, Key::W);
  k.down = keys(Key::Down, Key::S);
  k.left = keys(Key::Left, Key::A);
  k.right = keys(Key::Right, Key::D);
  k.bomb = keys(Key::Space);
  k.fire = keys(Key::Z);
  k.pause = keys(Key::Escape);
  return k;
}

PlaceKeys ControlBindings::battleDefaults(int place) {
  if (place == 1) return heroDefaults();
  // The slots start at 0, which is kNoKey, so places 3 and 4 come back without keys and place 2
  // without a pause key.
  PlaceKeys k;
  if (place != 2) return k;
  k.up = keys(Key::I);
  k.down = keys(Key::K);
  k.left = keys(Key::J);
  k.right = keys(Key::L);
  k.bomb = keys(Key::RightShift);
  k.fire = keys(Key::RightCtrl);
  return k;
}

std::optional<std::string> findKeyClash(const ControlBindings& bindings, KeyPlace place, ControlAction action,
                                        int slot, std::int32_t key) {
  if (key == kNoKey) return std::nullopt;
  // Asked first, so a reserved key gets its own reason even if the record already has it on
  // another action.
  if (auto reserved = reservedFor(key, action)) return reserved;
  if (const auto use = otherUse(bindings, place, action, slot, key)) {
    // The key sits in the other slot of this same action, so no owner is named.
    if (use->place == place && use->action == action)
      return keyLabel(key) + " is " + actionName(action) + " already";
    return keyLabel(key) + " is " + owned(use->place) + " " + actionName(use->action) + " already";
  }
  return std::nullopt;
}

std::optional<std::string> findButtonClash(const ControlBindings& bindings, int pad, ControlAction action,
                                           std::int32_t button) {
  if (button == kNoButton) return std::nullopt;
  if (button == static_cast<std::int32_t>(engine::PadButton::Back) && action != ControlAction::Pause)
    return std::string("Back only goes back or pauses");
  // A pad number outside 1 to 4 is checked against the default buttons.
  const PadButtons& buttons = bindings.padOf(pad);
  for (int a = 0; a < kControlActionCount; ++a) {
    const auto other = static_cast<ControlAction>(a);
    // An action has a single button on a pad, so skipping the action itself is enough and no slot
    // is needed.
    if (other != action && buttons.of(other) == button)
      return padButtonName(button) + " is Pad " + std::to_string(pad) + "'s " + actionName(other) +
             " already";
  }
  return std::nullopt;
}

bool keyClashes(const ControlBindings& bindings, KeyPlace place, ControlAction action, int slot) {
  // The slot must be 0 or 1, as the index is not checked.
  const std::int32_t key = bindings.keysOf(place).of(action)[static_cast<std::size_t>(slot)];
  return otherUse(bindings, place, action, slot, key).has_value();
}

bool buttonClashes(const ControlBindings& bindings, int pad, ControlAction action) {
  const PadButtons& buttons = bindings.padOf(pad);
  const std::int32_t button = buttons.of(action);
  // Actions without a button share kNoButton and would otherwise clash with one another.
  if (button == kNoButton) return false;
  for (int a = 0; a < kControlActionCount; ++a)
    if (static_cast<ControlAction>(a) != action && buttons.of(static_cast<ControlAction>(a)) == button)
      return true;
  return false;
}

std::string keysHint(const PlaceKeys& keys) {
  // Compares the pause slots too: a place with a pause key alone is not empty and gives "- - - -,
  // -, -".
  if (keys == PlaceKeys{}) return {};
  auto first = [](const PlaceKeys::Slots& slots) {
    // Falls back to the second slot when the first is empty.
    for (std::int32_t k : slots)
      if (k != kNoKey) return keyLabel(k);
    return std::string("-");
  };
  // Left stands before down, so the defaults of place 2 read I J K L and not I K J L.
  return first(keys.up) + " " + first(keys.left) + " " + first(keys.down) + " " + first(keys.right) + ", " +
         first(keys.bomb) + ", " + first(keys.fire);
}

std::string placeName(KeyPlace place) {
  if (place == KeyPlace::Hero) return "Hero";
  // Works because Battle1 is number 1 in the enum, giving "P1".
  return "P" + std::to_string(static_cast<int>(place));
}

std::string padButtonName(std::int32_t button) {
  using engine::PadButton;
  switch (static_cast<PadButton>(button)) {
    case PadButton::A:
      return "A";
    case PadButton::B:
      return "B";
    case PadButton::X:
      return "X";
    case PadButton::Y:
      return "Y";
    case PadButton::LeftShoulder:
      return "Left Shoulder";
    case PadButton::RightShoulder:
      return "Right Shoulder";
    case PadButton::Back:
      return "Back";
    case PadButton::Start:
      return "Start";
    case PadButton::LeftStick:
      return "Left Stick";
    case PadButton::RightStick:
      return "Right Stick";
    case PadButton::DpadUp:
      return "D-pad Up";
    case PadButton::DpadDown:
      return "D-pad Down";
    case PadButton::DpadLeft:
      return "D-pad Left";
    case PadButton::DpadRight:
      return "D-pad Right";
  }
  // Reached by numbers the switch does not name: -1 gives "-", and others show their number so
  // that they can still be told apart.
  if (button == kNoButton) return "-";
  return "Button " + std::to_string(button);
}

}  // namespace game
