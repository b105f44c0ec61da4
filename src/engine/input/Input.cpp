// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace engine {
namespace {

// `held` survives beginFrame(), `down` and `up` do not. Both edges can be true at once with `held`
// false, after a press and release in one frame.
struct Edge {
  bool held = false;
  bool down = false;
  bool up = false;
};

struct PadState {
  std::array<bool, kPadButtonCount> held{};
  std::array<float, kPadAxisCount> axes{};
  /// Edges of this pad alone (the shared `buttons` merge every pad).
  std::array<bool, kPadButtonCount> down{};
};

// A lifted pointer stays in the map with `ended` set until the next beginFrame(), so that its last
// position and Ended phase can still be read.
struct Pointer {
  Vec2 position;
  Vec2 frameStart;
  bool pressed = false;
  bool began = false;
  bool ended = false;
};

struct State {
  std::array<Edge, kKeyCount> keys{};
  bool anyKeyDown = false;
  // Entries appear when a pad first sends input, not when it is reported as connected; that is why
  // `connectedPads` is kept separately.
  std::map<int, PadState> pads;
  std::array<Edge, kPadButtonCount> buttons{};
  int padCount = 0;
  /// Connected pads in connection order.
  std::vector<int> connectedPads;
  // The map's ordering by id is what gives getTouch() its order of finger ids.
  std::map<int, Pointer> pointers;
  std::array<Edge, 3> mouse{};
  Vec2 mousePosition;
  Vec2 scroll;
  std::vector<PointerInput> pointerEvents;
  std::string text;
  bool textActive = false;
  std::function<void(bool)> textHook;
};

State& st() {
  static State s;
  return s;
}

// Sets an edge only on a real change of `held` and clears none, so a down followed by an up in the
// same frame keeps both edges.
void press(Edge& e, bool down) {
  if (down == e.held) return;  // key repeat and duplicate reports change nothing
  e.held = down;
  (down ? e.down : e.up) = true;
}

// Code 0 is Key::Unknown and is refused, so usable indices run from 1 to kKeyCount - 1.
bool validKey(Key k) {
  int i = static_cast<int>(k);
  return i > 0 && i < kKeyCount;
}
bool validButton(int b) { return b >= 0 && b < kPadButtonCount; }

// Both comparisons are strict: with a dead zone of 0.5, a value of 0.5 gives 0 and -0.6 gives -1.
int sign(float v, float deadZone) {
  if (v > deadZone) return 1;
  if (v < -deadZone) return -1;
  return 0;
}

// Recomputes the shared button as "held on at least one pad". If pads 0 and 1 both hold it and pad
// 0 lets go, the result stays true and no up edge appears until pad 1 lets go too.
void refreshButton(int b) {
  bool any = false;
  for (auto& [id, pad] : st().pads) any = any || pad.held[static_cast<std::size_t>(b)];
  press(st().buttons[static_cast<std::size_t>(b)], any);
}

}  // namespace

void Input::beginFrame() {
  auto& s = st();
  for (auto& k : s.keys) k.down = k.up = false;
  for (auto& b : s.buttons) b.down = b.up = false;
  for (auto& [id, pad] : s.pads) pad.down.fill(false);
  for (auto& m : s.mouse) m.down = m.up = false;
  s.anyKeyDown = false;
  // erase() already returns the next element, so the iterator is advanced by hand only for
  // pointers that stay.
  for (auto it = s.pointers.begin(); it != s.pointers.end();) {
    if (it->second.ended) {
      it = s.pointers.erase(it);
      continue;
    }
    it->second.began = false;
    // Movement is measured from here, so every move injected during the coming frame adds up in
    // one deltaPosition.
    it->second.frameStart = it->second.position;
    ++it;
  }
  s.scroll = {};
  s.pointerEvents.clear();
  s.text.clear();
}

void Input::reset() {
  // The hook is set aside because assigning a fresh State would drop it, and later text input
  // changes would no longer reach the platform.
  auto hook = std::move(st().textHook);
  st() = State{};
  st().textHook = std::move(hook);
}

bool Input::getKey(Key key) { return validKey(key) && st().keys[static_cast<std::size_t>(key)].held; }
bool Input::getKeyDown(Key key) { return validKey(key) && st().keys[static_cast<std::size_t>(key)].down; }
bool Input::getKeyUp(Key key) { return validKey(key) && st().keys[static_cast<std::size_t>(key)].up; }
bool Input::anyKey() {
  return std::any_of(st().keys.begin(), st().keys.end(), [](const Edge& e) { return e.held; });
}
bool Input::anyKeyDown() { return st().anyKeyDown; }

bool Input::getButton(int b) { return validButton(b) && st().buttons[static_cast<std::size_t>(b)].held; }
bool Input::getButtonDown(int b) { return validButton(b) && st().buttons[static_cast<std::size_t>(b)].down; }
bool Input::getButtonUp(int b) { return validButton(b) && st().buttons[static_cast<std::size_t>(b)].up; }

// Compares magnitudes but returns the signed value: -0.8 on one pad beats 0.5 on another and gives
// -0.8. On a tie the lower pad id wins.
float Input::padAxis(PadAxis axis) {
  float best = 0.0f;
  for (auto& [id, pad] : st().pads) {
    float v = pad.axes[static_cast<std::size_t>(axis)];
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

int Input::padCount() { return st().padCount; }

std::vector<int> Input::padIds() {
  std::vector<int> ids = st().connectedPads;
  for (auto& [id, pad] : st().pads)
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  return ids;
}

const std::vector<int>& Input::connectedPadIds() { return st().connectedPads; }

bool Input::getPadButton(int pad, int button) {
  if (!validButton(button)) return false;
  // Uses find() because operator[] would create an entry for an unknown pad, which padIds() would
  // then list.
  auto it = st().pads.find(pad);
  return it != st().pads.end() && it->second.held[static_cast<std::size_t>(button)];
}

bool Input::getPadButtonDown(int pad, int button) {
  if (!validButton(button)) return false;
  auto it = st().pads.find(pad);
  return it != st().pads.end() && it->second.down[static_cast<std::size_t>(button)];
}

float Input::padAxis(int pad, PadAxis axis) {
  const int i = static_cast<int>(axis);
  auto it = st().pads.find(pad);
  if (it == st().pads.end() || i < 0 || i >= kPadAxisCount) return 0.0f;
  return it->second.axes[static_cast<std::size_t>(i)];
}

float Input::getAxisRaw(std::string_view name) {
  bool horizontal = name == "Horizontal";
  if (!horizontal && name != "Vertical") return 0.0f;
  int keyboard, dpad, stick;
  if (horizontal) {
    // The bools subtract as integers, so opposite keys cancel: Left and Right together give 1 - 1
    // = 0, and the d-pad, then the stick, gets to decide.
    keyboard = (getKey(Key::Right) || getKey(Key::D)) - (getKey(Key::Left) || getKey(Key::A));
    dpad = getButton(PadButton::DpadRight) - getButton(PadButton::DpadLeft);
    stick = sign(padAxis(PadAxis::LeftX), kStickDeadZone);
  } else {
    keyboard = (getKey(Key::Up) || getKey(Key::W)) - (getKey(Key::Down) || getKey(Key::S));
    dpad = getButton(PadButton::DpadUp) - getButton(PadButton::DpadDown);
    stick = sign(padAxis(PadAxis::LeftY), kStickDeadZone);
  }
  if (keyboard != 0) return static_cast<float>(keyboard);
  if (dpad != 0) return static_cast<float>(dpad);
  return static_cast<float>(stick);
}

int Input::touchCount() {
  int n = 0;
  for (auto& [id, p] : st().pointers) n += (p.pressed || p.ended) ? 1 : 0;
  return n;
}

// Counts through the same pressed-or-ended filter as touchCount(), so the two must change
// together. An index outside that count yields a default Touch, whose phase is Began.
Touch Input::getTouch(int index) {
  int i = 0;
  for (auto& [id, p] : st().pointers) {
    if (!(p.pressed || p.ended)) continue;
    if (i++ != index) continue;
    Touch t;
    t.fingerId = id;
    t.position = p.position;
    t.deltaPosition = p.position - p.frameStart;
    // Began is tested first, so a finger that goes down and up within one frame reports Began
    // here; pointerEvents() carries both changes.
    if (p.began)
      t.phase = TouchPhase::Began;
    else if (p.ended)
      t.phase = TouchPhase::Ended;
    else if (t.deltaPosition == Vec2{})
      t.phase = TouchPhase::Stationary;
    else
      t.phase = TouchPhase::Moved;
    return t;
  }
  return Touch{};
}

Vec2 Input::mousePosition() { return st().mousePosition; }
bool Input::getMouseButton(int b) { return b >= 0 && b < 3 && st().mouse[static_cast<std::size_t>(b)].held; }
bool Input::getMouseButtonDown(int b) {
  return b >= 0 && b < 3 && st().mouse[static_cast<std::size_t>(b)].down;
}
bool Input::getMouseButtonUp(int b) { return b >= 0 && b < 3 && st().mouse[static_cast<std::size_t>(b)].up; }
Vec2 Input::mouseScrollDelta() { return st().scroll; }
const std::vector<PointerInput>& Input::pointerEvents() { return st().pointerEvents; }

const std::string& Input::inputString() { return st().text; }

void Input::setTextInputActive(bool active) {
  auto& s = st();
  if (s.textActive == active) return;
  // Stored before the hook runs, so a hook that asks textInputActive() gets the new value.
  // Repeated requests for the same state do not reach it.
  s.textActive = active;
  if (s.textHook) s.textHook(active);
}
bool Input::textInputActive() { return st().textActive; }
void Input::setTextInputHook(std::function<void(bool)> hook) { st().textHook = std::move(hook); }

void Input::injectKey(Key key, bool down) {
  if (!validKey(key)) return;
  auto& e = st().keys[static_cast<std::size_t>(key)];
  // Read before press() overwrites it, so that key repeat does not count as a new key going down.
  bool wasHeld = e.held;
  press(e, down);
  if (down && !wasHeld) st().anyKeyDown = true;
}

void Input::injectPadButton(int button, bool down, int pad) {
  if (!validButton(button)) return;
  PadState& state = st().pads[pad];
  const auto b = static_cast<std::size_t>(button);
  // The pad's own edge must be taken before `held` is overwritten, and refreshButton() must come
  // after, since it reads `held`. A second pad pressing a button already held elsewhere gets its
  // own down edge but no shared one.
  if (down && !state.held[b]) state.down[b] = true;
  state.held[b] = down;
  refreshButton(button);
}

void Input::injectPadAxis(PadAxis axis, float value, int pad) {
  int i = static_cast<int>(axis);
  if (i < 0 || i >= kPadAxisCount) return;
  st().pads[pad].axes[static_cast<std::size_t>(i)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::removePad(int pad) {
  // The pad has to go before the refresh, or its held buttons would still count. Buttons that
  // another pad holds stay held and get no up edge.
  st().pads.erase(pad);
  std::erase(st().connectedPads, pad);
  for (int b = 0; b < kPadButtonCount; ++b) refreshButton(b);
}

void Input::setPadCount(int count) { st().padCount = std::max(0, count); }

// Changes only the connection list; button and axis state stays until removePad().
void Input::setPadConnected(int pad, bool connected) {
  auto& ids = st().connectedPads;
  const bool known = std::find(ids.begin(), ids.end(), pad) != ids.end();
  if (connected && !known) ids.push_back(pad);
  if (!connected) std::erase(ids, pad);
}

void Input::injectPointer(int pointerId, Vec2 position, PointerAction action) {
  auto& s = st();
  auto it = s.pointers.find(pointerId);
  switch (action) {
    case PointerAction::Down: {
      if (it != s.pointers.end() && it->second.pressed) return;  // already down
      Pointer p;
      p.position = p.frameStart = position;
      p.pressed = p.began = true;
      // Replaces an entry that ended earlier in this frame, so a quick lift and new press reads as
      // Began rather than Ended.
      s.pointers[pointerId] = p;
      break;
    }
    case PointerAction::Move:
      // Without a press only the mouse has a position to track; such hover moves are not added to
      // the pointer events.
      if (it == s.pointers.end() || !it->second.pressed) {
        if (pointerId == kMousePointerId) s.mousePosition = position;
        return;
      }
      it->second.position = position;
      break;
    case PointerAction::Up:
      if (it == s.pointers.end() || !it->second.pressed) return;
      it->second.position = position;
      it->second.pressed = false;
      it->second.ended = true;
      break;
  }
  // Reached only by accepted changes, because the early returns above drop duplicates. This keeps
  // mouse button 0 in step with pointer 0.
  if (pointerId == kMousePointerId) {
    s.mousePosition = position;
    if (action != PointerAction::Move) press(s.mouse[0], action == PointerAction::Down);
  }
  s.pointerEvents.push_back({pointerId, position, action});
}

void Input::injectMouseButton(int button, bool down) {
  // The left button goes through the pointer path at the last known position, so it also shows up
  // as a touch and as a pointer event.
  if (button == 0) {
    injectPointer(kMousePointerId, st().mousePosition, down ? PointerAction::Down : PointerAction::Up);
    return;
  }
  if (button > 0 && button < 3) press(st().mouse[static_cast<std::size_t>(button)], down);
}

void Input::injectMouseMove(Vec2 position) { injectPointer(kMousePointerId, position, PointerAction::Move); }

// Adds up, since several wheel reports may arrive within one frame.
void Input::injectScroll(Vec2 delta) { st().scroll += delta; }

void Input::injectText(std::string_view utf8) { st().text += utf8; }

}  // namespace engine
