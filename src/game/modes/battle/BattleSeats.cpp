/*
 * Turns the keys and game pad of one seat into a direction and two button presses for the current
 * frame. Nothing is stored between calls: each read works out anew which pad belongs to the seat,
 * from the number of humans and the pads connected, then lets keys, d-pad and stick speak in that
 * order.
 */
#include "game/modes/battle/BattleSeats.h"

#include "engine/input/Input.h"

namespace game {

namespace {

using engine::Input;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;

/// The seats in the order they take pads.
std::vector<std::int32_t> padOrder(std::int32_t humans) {
  // For 4 humans the order is 3, 4, 2, 1; for 2 it is 2, 1.
  std::vector<std::int32_t> order;
  for (std::int32_t s = 3; s <= humans; ++s) order.push_back(s);
  if (humans >= 2) order.push_back(2);
  if (humans >= 1) order.push_back(1);
  return order;
}

int axisOf(bool negative, bool positive) { return (positive ? 1 : 0) - (negative ? 1 : 0); }

// Past the dead zone any tilt counts as a full step, so a stick steers like keys.
int stick(float value) {
  if (value > Input::kStickDeadZone) return 1;
  if (value < -Input::kStickDeadZone) return -1;
  return 0;
}

/// The first of keys, d-pad, stick that says something, as the shared axes rank them.
void merge(int& into, int value) {
  if (into == 0) into = value;
}

}  // namespace

std::vector<int> BattleSeats::padsOf(std::int32_t seat, std::int32_t humans) {
  std::vector<int> out;
  if (seat < 1 || seat > humans) return out;
  const std::vector<std::int32_t> order = padOrder(humans);
  const std::vector<int> pads = Input::padIds();
  // Pad j goes to the j-th seat of the order. With 3 humans and two pads, seats 3 and 2 get one
  // each and seat 1 none; pads beyond the number of humans belong to nobody.
  for (std::size_t j = 0; j < pads.size() && j < order.size(); ++j)
    if (order[j] == seat) out.push_back(pads[j]);
  return out;
}

SeatControls BattleSeats::read(std::int32_t seat, std::int32_t humans) {
  SeatControls c;
  int h = 0;
  int v = 0;
  if (seat == 1) {
    h = axisOf(Input::getKey(Key::Left) || Input::getKey(Key::A),
               Input::getKey(Key::Right) || Input::getKey(Key::D));
    v = axisOf(Input::getKey(Key::Down) || Input::getKey(Key::S),
               Input::getKey(Key::Up) || Input::getKey(Key::W));
    c.plant = Input::getKeyDown(Key::Space);
    c.fire = Input::getKeyDown(Key::Z);
  } else if (seat == 2) {
    h = axisOf(Input::getKey(Key::J), Input::getKey(Key::L));
    v = axisOf(Input::getKey(Key::K), Input::getKey(Key::I));
    c.plant = Input::getKeyDown(Key::RightShift);
    c.fire = Input::getKeyDown(Key::RightCtrl);
  }
  for (int pad : padsOf(seat, humans)) {
    auto held = [pad](PadButton b) { return Input::getPadButton(pad, static_cast<int>(b)); };
    // Opposite keys held together give 0, which counts as silence, so the pad may then decide the
    // axis.
    merge(h, axisOf(held(PadButton::DpadLeft), held(PadButton::DpadRight)));
    merge(v, axisOf(held(PadButton::DpadDown), held(PadButton::DpadUp)));
    merge(h, stick(Input::padAxis(pad, PadAxis::LeftX)));
    merge(v, stick(Input::padAxis(pad, PadAxis::LeftY)));
    c.plant = c.plant || Input::getPadButtonDown(pad, static_cast<int>(PadButton::A));
    c.fire = c.fire || Input::getPadButtonDown(pad, static_cast<int>(PadButton::B));
  }
  c.horizontal = static_cast<float>(h);
  c.vertical = static_cast<float>(v);
  return c;
}

}  // namespace game
