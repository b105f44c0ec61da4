// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/BoundInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "game/persistence/BindingsInUse.h"

namespace game {

namespace {

using engine::Input;

// Turns the keys and pads bound in the current settings into one BoundControls value for this
// frame. Each source is read into a value of its own and folded in by merge, where a direction
// already set stays, so the order of the merge calls is the ranking between sources. A pad's
// buttons are looked up by its place in Input's list of pads, counted from 1, not by its id.
int axisOf(bool negative, bool positive) { return (positive ? 1 : 0) - (negative ? 1 : 0); }

// Both comparisons are strict, so a tilt exactly at the dead zone still counts as centred. Beyond
// it the amount of tilt is dropped.
int stick(float value) {
  if (value > Input::kStickDeadZone) return 1;
  if (value < -Input::kStickDeadZone) return -1;
  return 0;
}

// Slots without a key hold kNoKey and must be skipped before the cast to a key; one held key is
// enough.
bool held(const PlaceKeys::Slots& slots) {
  return std::any_of(slots.begin(), slots.end(), [](std::int32_t k) {
    return k != kNoKey && Input::getKey(static_cast<engine::Key>(k));
  });
}

bool pressed(const PlaceKeys::Slots& slots) {
  return std::any_of(slots.begin(), slots.end(), [](std::int32_t k) {
    return k != kNoKey && Input::getKeyDown(static_cast<engine::Key>(k));
  });
}

}  // namespace

// A 0 also stands for two opposite keys held together: left and right give 1 - 1 = 0, so a pad
// merged afterwards may still set that axis.
void BoundControls::merge(const BoundControls& more) {
  if (horizontal == 0) horizontal = more.horizontal;
  if (vertical == 0) vertical = more.vertical;
  plant = plant || more.plant;
  fire = fire || more.fire;
  pause = pause || more.pause;
}

BoundControls BoundInput::keys(const PlaceKeys& k) {
  BoundControls c;
  c.horizontal = axisOf(held(k.left), held(k.right));
  c.vertical = axisOf(held(k.down), held(k.up));
  c.plant = pressed(k.bomb);
  c.fire = pressed(k.fire);
  c.pause = pressed(k.pause);
  return c;
}

BoundControls BoundInput::pad(int padId, const PadButtons& b) {
  auto isHeld = [padId](std::int32_t button) {
    return button != kNoButton && Input::getPadButton(padId, button);
  };
  auto isPressed = [padId](std::int32_t button) {
    return button != kNoButton && Input::getPadButtonDown(padId, button);
  };
  BoundControls c;
  c.horizontal = axisOf(isHeld(b.left), isHeld(b.right));
  c.vertical = axisOf(isHeld(b.down), isHeld(b.up));
  // The stick fills each axis separately: with the left button held and both stick axes past the
  // dead zone on the positive side, the result is -1 across and +1 up.
  BoundControls sticks;
  sticks.horizontal = stick(Input::padAxis(padId, engine::PadAxis::LeftX));
  sticks.vertical = stick(Input::padAxis(padId, engine::PadAxis::LeftY));
  c.merge(sticks);
  c.plant = isPressed(b.bomb);
  c.fire = isPressed(b.fire);
  c.pause = isPressed(b.pause);
  return c;
}

// Gives 0 for a pad that is not in the list; battlePlace hands that number to padOf as it is.
int BoundInput::padNumber(int padId) {
  const std::vector<int> pads = Input::padIds();
  const auto it = std::find(pads.begin(), pads.end(), padId);
  return it == pads.end() ? 0 : static_cast<int>(it - pads.begin()) + 1;
}

BoundControls BoundInput::hero() {
  const ControlBindings& b = BindingsInUse::current();
  BoundControls c = keys(b.hero);
  const std::vector<int> pads = Input::padIds();
  for (std::size_t i = 0; i < pads.size(); ++i) c.merge(pad(pads[i], b.padOf(static_cast<int>(i) + 1)));
  return c;
}

BoundControls BoundInput::battlePlace(int place, const std::vector<int>& pads) {
  const ControlBindings& b = BindingsInUse::current();
  BoundControls c;
  // The range test guards the array index; a place outside it gets no keys, but its pads are still
  // read.
  if (place >= 1 && place <= kBattlePlaces) c = keys(b.battle[static_cast<std::size_t>(place - 1)]);
  for (int id : pads) c.merge(pad(id, b.padOf(padNumber(id))));
  return c;
}

bool BoundInput::pausePressed() {
  if (Input::getKeyDown(engine::Key::Escape) || Input::getButtonDown(engine::PadButton::Back)) return true;
  const ControlBindings& b = BindingsInUse::current();
  if (pressed(b.hero.pause)) return true;
  for (const PlaceKeys& place : b.battle)
    if (pressed(place.pause)) return true;
  const std::vector<int> pads = Input::padIds();
  for (std::size_t i = 0; i < pads.size(); ++i) {
    const std::int32_t button = b.padOf(static_cast<int>(i) + 1).pause;
    if (button != kNoButton && Input::getPadButtonDown(pads[i], button)) return true;
  }
  return false;
}

}  // namespace game
