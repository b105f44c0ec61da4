// SPDX-License-Identifier: GPL-3.0-or-later
// Per-frame input: edges last one frame, axes combine keys and pads, pointers
// have phases, and scripted or platform events arrive through injection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Key.h"

namespace {
using namespace engine;

// Input is static state, so it is reset on both sides of a test: keys, pads or pointers left held
// would otherwise show up in the next one.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::reset(); }
  void TearDown() override { Input::reset(); }
};

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
  Input::beginFrame();
  // An injected event counts at once, in the current frame. It is beginFrame() that clears the
  // edges, so injecting before it would lose the press that the next line looks for.
  Input::injectKey(Key::Space, true);
  EXPECT_TRUE(Input::getKeyDown(Key::Space));
  EXPECT_TRUE(Input::getKey(Key::Space));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_FALSE(Input::getKeyUp(Key::Space));

  Input::beginFrame();  // next frame: still held, no edge
  EXPECT_FALSE(Input::getKeyDown(Key::Space));
  EXPECT_TRUE(Input::getKey(Key::Space));
  EXPECT_FALSE(Input::anyKeyDown());

  Input::injectKey(Key::Space, false);
  EXPECT_TRUE(Input::getKeyUp(Key::Space));
  EXPECT_FALSE(Input::getKey(Key::Space));
  Input::beginFrame();
  EXPECT_FALSE(Input::getKeyUp(Key::Space));
}

// Edges are kept apart from the held state, so a tap shorter than a frame is still seen as a press
// even though getKey() is already false.
TEST_F(InputTest, PressAndReleaseInOneFrameReportBothEdgesAndNoHold) {
  Input::beginFrame();
  Input::injectKey(Key::Z, true);
  Input::injectKey(Key::Z, false);
  EXPECT_TRUE(Input::getKeyDown(Key::Z));
  EXPECT_TRUE(Input::getKeyUp(Key::Z));
  EXPECT_FALSE(Input::getKey(Key::Z));
}

TEST_F(InputTest, RepeatedDownReportsAreNotNewPresses) {
  Input::injectKey(Key::Left, true);
  // Clears the edge of the first press, so a down edge seen below could only come from the
  // duplicate report.
  Input::beginFrame();
  Input::injectKey(Key::Left, true);  // a duplicate report while held
  EXPECT_FALSE(Input::getKeyDown(Key::Left));
  EXPECT_TRUE(Input::getKey(Key::Left));
}

TEST_F(InputTest, RawAxesCombineKeysDpadAndStick) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::vector<PadButton> buttons;
    float stickX, stickY;
    float horizontal, vertical;
  };
  // Raw axes snap to -1, 0 or 1: stick values of 0.8 and -0.9 read as 1 and -1, while 0.3 and 0.4
  // read as 0. Up is positive for the keys, the d-pad and the stick alike.
  const std::vector<Case> cases = {
      {"nothing", {}, {}, 0, 0, 0, 0},
      {"right arrow", {Key::Right}, {}, 0, 0, 1, 0},
      {"A is left", {Key::A}, {}, 0, 0, -1, 0},
      {"W is up", {Key::W}, {}, 0, 0, 0, 1},
      {"down arrow", {Key::Down}, {}, 0, 0, 0, -1},
      {"left and right cancel", {Key::Left, Key::Right}, {}, 0, 0, 0, 0},
      {"diagonal", {Key::D, Key::S}, {}, 0, 0, 1, -1},
      {"d-pad", {}, {PadButton::DpadLeft, PadButton::DpadUp}, 0, 0, -1, 1},
      {"stick past the dead zone", {}, {}, 0.8f, -0.9f, 1, -1},
      {"stick inside the dead zone", {}, {}, 0.3f, 0.4f, 0, 0},
      {"keyboard wins over the stick", {Key::Left}, {}, 1.0f, 0, -1, 0},
      {"d-pad wins over the stick", {}, {PadButton::DpadRight}, -1.0f, 0, 1, 0},
  };
  for (const Case& c : cases) {
    // Without a reset the cases would add up: the right arrow still held from one case would
    // cancel the A of the next and give 0 instead of -1.
    Input::reset();
    for (Key k : c.keys) Input::injectKey(k, true);
    for (PadButton b : c.buttons) Input::injectPadButton(static_cast<int>(b), true);
    Input::injectPadAxis(PadAxis::LeftX, c.stickX);
    Input::injectPadAxis(PadAxis::LeftY, c.stickY);
    // Exact comparison is fine here, because the axis is one of three whole values and not a
    // computed fraction.
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), c.horizontal) << c.what;
    EXPECT_EQ(Input::getAxisRaw("Vertical"), c.vertical) << c.what;
  }
  // An unknown axis name reads 0. The last case still holds the d-pad to the right, so this is not
  // just an idle reading.
  EXPECT_EQ(Input::getAxisRaw("Sideways"), 0.0f);
}

TEST_F(InputTest, EachPadCanBeReadAloneInTheOrderPadsWereConnected) {
  // The ids are out of numeric order on purpose: 7, 3, 5 can only come from the order of arrival,
  // not from sorting.
  Input::setPadConnected(7, true);
  Input::setPadConnected(3, true);
  Input::setPadConnected(7, true);     // reported twice: still one pad
  Input::injectPadButton(0, true, 5);  // never reported as connected: after the others
  EXPECT_EQ(Input::padIds(), (std::vector<int>{7, 3, 5}));

  Input::injectPadButton(static_cast<int>(PadButton::DpadUp), true, 3);
  // Two pads get different input, so each reading below also shows that nothing leaks from one pad
  // to the other.
  Input::injectPadAxis(PadAxis::LeftX, -1.0f, 7);
  EXPECT_TRUE(Input::getPadButton(3, static_cast<int>(PadButton::DpadUp)));
  EXPECT_TRUE(Input::getPadButtonDown(3, static_cast<int>(PadButton::DpadUp)));
  EXPECT_FALSE(Input::getPadButton(7, static_cast<int>(PadButton::DpadUp)));
  EXPECT_EQ(Input::padAxis(7, PadAxis::LeftX), -1.0f);
  EXPECT_EQ(Input::padAxis(3, PadAxis::LeftX), 0.0f);
  // A pad that was never seen reads as centred, so callers need not check the id first.
  EXPECT_EQ(Input::padAxis(42, PadAxis::LeftX), 0.0f);

  Input::beginFrame();
  EXPECT_TRUE(Input::getPadButton(3, static_cast<int>(PadButton::DpadUp)));
  EXPECT_FALSE(Input::getPadButtonDown(3, static_cast<int>(PadButton::DpadUp)));
  Input::removePad(7);
  EXPECT_EQ(Input::padIds(), (std::vector<int>{3, 5}));
  // A button number outside the range reads as not held, even on a connected pad.
  EXPECT_FALSE(Input::getPadButton(3, 99));
}

// Buttons read without a pad id merge all pads: down while at least one holds the button, and up
// only when the last one lets go.
TEST_F(InputTest, APadButtonIsHeldWhileAnyPadHoldsIt) {
  Input::injectPadButton(0, true, 1);
  Input::injectPadButton(0, true, 2);
  EXPECT_TRUE(Input::getButtonDown(PadButton::A));
  Input::beginFrame();
  // Pad 2 still holds the button, so this release gives no up edge.
  Input::injectPadButton(0, false, 1);
  EXPECT_TRUE(Input::getButton(0));
  EXPECT_FALSE(Input::getButtonUp(0));
  Input::removePad(2);  // unplugged while held: released
  EXPECT_FALSE(Input::getButton(0));
  // Removing the last holder yields the up edge too, so code waiting for a release is not left
  // hanging when a pad is unplugged.
  EXPECT_TRUE(Input::getButtonUp(0));
  EXPECT_FALSE(Input::getButton(99));
}

TEST_F(InputTest, TouchesGoThroughBeganMovedStationaryAndEnded) {
  Input::beginFrame();
  Input::injectPointer(3, {100, 200}, PointerAction::Down);
  // getTouch() takes an index into the current touches, not a finger id: finger 3 is touch 0 here.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).fingerId, 3);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);

  Input::beginFrame();
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
  Input::injectPointer(3, {110, 190}, PointerAction::Move);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
  // From (100, 200) to (110, 190) the finger moved by 10 and -10.
  EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vec2{10, -10}));

  Input::beginFrame();
  Input::injectPointer(3, {110, 190}, PointerAction::Up);
  // A lifted finger still counts for the rest of its frame, so that readers can see Ended; the
  // next beginFrame() drops it.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);

  Input::beginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TheMouseIsFingerZeroAndPointerEventsKeepTheirOrder) {
  Input::beginFrame();
  Input::injectMouseMove({5, 5});  // hover: no touch
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), (Vec2{5, 5}));
  // A press with the mouse's pointer id feeds mouse button 0 as well as the event list.
  Input::injectPointer(Input::kMousePointerId, {10, 10}, PointerAction::Down);
  Input::injectPointer(1, {50, 50}, PointerAction::Down);
  Input::injectPointer(Input::kMousePointerId, {12, 10}, PointerAction::Up);
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  EXPECT_FALSE(Input::getMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vec2{12, 10}));
  const auto& events = Input::pointerEvents();
  // The hover move above is not in the list: only the two presses and the release are, in the
  // order they were injected.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].action, PointerAction::Down);
  EXPECT_EQ(events[1].pointerId, 1);
  EXPECT_EQ(events[2].action, PointerAction::Up);
  Input::beginFrame();
  EXPECT_TRUE(Input::pointerEvents().empty());
}

TEST_F(InputTest, TypedTextAndWheelLastOneFrame) {
  Input::injectText("ab");
  // A letter of more than one byte in UTF-8; injected text is appended in order, not replaced.
  Input::injectText("ç");
  Input::injectScroll({0, 2});
  EXPECT_EQ(Input::inputString(), "abç");
  EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0, 2}));
  Input::beginFrame();
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{}));
}

TEST_F(InputTest, TextInputRequestsReachThePlatformOncePerChange) {
  std::vector<bool> calls;
  Input::setTextInputHook([&](bool on) { calls.push_back(on); });
  // Only changes reach the hook, so three calls leave two entries: the second true is dropped.
  Input::setTextInputActive(true);
  Input::setTextInputActive(true);
  Input::setTextInputActive(false);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  // The hook refers to the local `calls`, so it must be gone before the test returns.
  Input::setTextInputHook(nullptr);
}

TEST(KeyNames, ScriptNamesMapToKeysAndBack) {
  struct Case {
    const char* name;
    Key key;
  };
  // Names ignore case, and several may lead to one key, as Enter and Return do.
  for (const Case& c : std::vector<Case>{{"Space", Key::Space},
                                         {"space", Key::Space},
                                         {"Left", Key::Left},
                                         {"Enter", Key::Enter},
                                         {"Return", Key::Enter},
                                         {"Escape", Key::Escape},
                                         {"F3", Key::F3},
                                         {"Backspace", Key::Backspace},
                                         {"W", Key::W},
                                         {"z", Key::Z},
                                         {"J", Key::J},
                                         {"RightShift", Key::RightShift},
                                         {"right ctrl", Key::RightCtrl}}) {
    auto k = keyFromName(c.name);
    ASSERT_TRUE(k.has_value()) << c.name;
    EXPECT_EQ(*k, c.key) << c.name;
    // Compares keys and not spellings: for an alias, keyName() may give back another name than the
    // one in the table.
    EXPECT_EQ(keyFromName(keyName(c.key)), c.key) << c.name;
  }
  EXPECT_FALSE(keyFromName("NoSuchKey").has_value());
  EXPECT_FALSE(keyFromName("").has_value());
  EXPECT_FALSE(keyFromName("F13").has_value());
  EXPECT_EQ(keyFromName("left shift"), Key::LeftShift);
  EXPECT_EQ(keyFromName("7"), Key::Num7);
}

// Guards the name table as it grows: a key whose name is not understood, or is shared with another
// key, fails to read back as itself.
TEST(KeyNames, EveryNamedKeyReadsBackFromItsName) {
  int named = 0;
  for (int code = 0; code < kKeyCount; ++code) {
    const Key key = static_cast<Key>(code);
    const std::string name = keyName(key);
    // Codes in the range need not all be keys; those without a name are passed over and not
    // counted.
    if (name == "Unknown") continue;
    ++named;
    EXPECT_EQ(keyFromName(name), key) << name;
  }
  // At least 48 names are required, since the loop alone would also pass if every key were
  // "Unknown".
  EXPECT_GE(named, 26 + 10 + 12) << "letters, digits and function keys at least";
}

}  // namespace
