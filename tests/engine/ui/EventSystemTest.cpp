// SPDX-License-Identifier: GPL-3.0-or-later
// Pointers reaching the UI: the topmost object under the pointer takes it,
// buttons click, drags go to scroll lists, fields take typing, and the
// selection moves with the keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"
#include "support/EmptyScene.h"

namespace {
using namespace engine;

/// Notes the pointer calls it gets.
class Pad : public ComponentOf<Pad>, public PointerHandler {
 public:
  // The log is borrowed and must outlive the pad. Several pads may share one, which records the
  // order of calls across them; with null nothing is noted.
  std::vector<std::string>* log = nullptr;
  void onPointerDown(const PointerEvent& e) override { note("down", e); }
  void onDrag(const PointerEvent& e) override { note("drag", e); }
  void onPointerUp(const PointerEvent& e) override { note("up", e); }
  void onPointerClick(const PointerEvent& e) override { note("click", e); }

 private:
  void note(const char* what, const PointerEvent& e) {
    // An entry reads name, call and pointer id, such as "Left:down:1".
    if (log) log->push_back(gameObject().name + ":" + what + ":" + std::to_string(e.pointerId));
  }
};

// Tests build widgets on one canvas and feed pointer events through frame() or tap(). Results are
// then read from `clicks`, filled by the button listeners, or from `log`, filled by Pad objects.
class EventSystemTest : public ::testing::Test {
 protected:
  // The canvas is created last because it needs the active scene, and the logical size is fixed
  // before it so that the positions used in the tests refer to a 1280 by 720 area.
  void SetUp() override {
    SceneManager::reset();
    FrameLoop::reset();
    Input::reset();
    Screen::setLogicalSize(1280, 720);
    test_support::loadEmptyScene("UI");
    canvas = &Canvas::create(scene(), "Canvas");
  }
  void TearDown() override {
    // The button listeners hold a pointer to this fixture. Resetting the scenes here happens
    // before the fixture itself is destroyed.
    SceneManager::reset();
    Input::reset();
  }
  Scene& scene() { return SceneManager::activeScene(); }

  /// A box of `size` with its lower-left corner at `corner` (logical units).
  GameObject& box(const std::string& name, Vec2 corner, Vec2 size, GameObject* parent = nullptr) {
    // Without a parent the box goes straight under the canvas. Boxes made later are later siblings
    // and therefore lie on top.
    auto& o = scene().createObject(name, parent ? parent : &canvas->gameObject());
    auto& rt = o.addComponent<UiPlacement>();
    rt.setAnchor({0, 0});
    rt.sizeDelta = size;
    rt.setAnchoredPosition(corner);
    o.addComponent<UiImage>();
    return o;
  }
  Button& button(const std::string& name, Vec2 corner, Vec2 size = {100, 50}) {
    auto& b = box(name, corner, size).addComponent<Button>();
    // The name is captured by value, since the parameter is gone by the time a click arrives.
    b.onClick.addListener([this, name] { clicks.push_back(name); });
    return b;
  }
  /// One frame of pointer input through Input, as the application delivers it.
  void frame(const std::vector<PointerInput>& events) {
    // The order matters: beginFrame() opens a new input frame, the events are injected into it,
    // the EventSystem hands them out, and only then do the components run their frame. An empty
    // list still runs a full frame, which the hover test relies on.
    Input::beginFrame();
    for (auto& e : events) Input::injectPointer(e.pointerId, e.position, e.action);
    EventSystem::processFrame(scene());
    FrameLoop::runFrame(1.0f / 60.0f);
  }
  // Down and up arrive in the same frame, so the events must be handled one by one; looking only
  // at the final pointer state would miss the press.
  void tap(Vec2 p, int id = 0) { frame({{id, p, PointerAction::Down}, {id, p, PointerAction::Up}}); }

  Canvas* canvas = nullptr;
  std::vector<std::string> clicks;
  std::vector<std::string> log;
};

TEST_F(EventSystemTest, ATapOnAButtonClicksItAndATapBesideItDoesNot) {
  button("Play", {100, 100});
  // The button covers x 100 to 200 and y 100 to 150, so the first tap is inside and the second is
  // 50 units past its right edge.
  tap({150, 120});
  tap({250, 120});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(EventSystemTest, TheLaterSiblingIsOnTopAndTakesThePointer) {
  button("Under", {100, 100});
  // This one covers x 120 to 220 and y 110 to 160, so the point (150, 120) lies in both buttons
  // and (105, 105) only in the first.
  button("Over", {120, 110});
  tap({150, 120});  // inside both
  tap({105, 105});  // only under
  EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));
  EXPECT_EQ(EventSystem::current().raycast({150, 120})->name, "Over");
  EXPECT_EQ(EventSystem::current().raycast({1000, 600}), nullptr);
}

TEST_F(EventSystemTest, AHigherCanvasCoversALowerOne) {
  button("Low", {100, 100});
  Canvas& popup = Canvas::create(scene(), "Popup");
  // The cover has no handler of its own, yet it must stop the tap from reaching the canvas below.
  popup.sortingOrder = 10;
  auto& cover = scene().createObject("Cover", &popup.gameObject());
  cover.addComponent<UiPlacement>().stretchToParent();
  cover.addComponent<UiImage>().color = {0, 0, 0, 0.5f};  // blocks even when see-through
  tap({150, 120});
  EXPECT_TRUE(clicks.empty());
  // An inactive object no longer takes the pointer. The earlier blocked tap is not delivered late:
  // only the next one counts.
  cover.setActive(false);
  tap({150, 120});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Low"}));
}

TEST_F(EventSystemTest, AClickNeedsDownAndUpOnTheSameInteractableButton) {
  auto& b = button("B", {100, 100});
  frame({{0, {150, 120}, PointerAction::Down}});
  EXPECT_TRUE(b.isPressed());
  // Releasing away from the button must clear the pressed state even though no click follows, or
  // the button would stay stuck down.
  frame({{0, {400, 400}, PointerAction::Move}, {0, {400, 400}, PointerAction::Up}});  // released outside
  EXPECT_FALSE(b.isPressed());
  // A tap on a disabled button is dropped rather than kept, so enabling it again yields one click
  // from the new tap only.
  b.interactable = false;
  tap({150, 120});
  EXPECT_TRUE(clicks.empty());
  b.interactable = true;
  tap({150, 120});
  EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
}

TEST_F(EventSystemTest, ALabelOnAButtonPassesThePointerToTheButton) {
  auto& b = button("B", {100, 100});
  // The caption is a child that fills the button, so it is hit first. The label does not handle
  // the press, which then passes up to the parent's Button.
  auto& caption = scene().createObject("Caption", &b.gameObject());
  caption.addComponent<UiPlacement>().stretchToParent();
  auto& label = caption.addComponent<Label>();
  label.text = "Go";
  label.receivesPointer = true;  // even when the label takes hits, the button handles them
  tap({150, 120});
  EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
}

TEST_F(EventSystemTest, HandlersGetDownDragAndUpPerPointerEvenOutsideThemselves) {
  auto& left = box("Left", {0, 0}, {300, 300}).addComponent<Pad>();
  auto& right = box("Right", {900, 0}, {300, 300}).addComponent<Pad>();
  // Both pads write to the same log, so the order between the two pointers is checked as well.
  left.log = right.log = &log;
  frame({{1, {100, 100}, PointerAction::Down}, {2, {1000, 100}, PointerAction::Down}});
  frame({{1, {500, 500}, PointerAction::Move}});  // dragged off the handler: still its drag
  // Pointer 1 is released outside Left, which gets its up but no click. Pointer 2 never left
  // Right, so its up is followed by a click.
  frame({{1, {500, 500}, PointerAction::Up}, {2, {1000, 100}, PointerAction::Up}});
  EXPECT_EQ(log, (std::vector<std::string>{"Left:down:1", "Right:down:2", "Left:drag:1", "Left:up:1",
                                           "Right:up:2", "Right:click:2"}));
}

TEST_F(EventSystemTest, DraggingAScrollListScrollsItAndCancelsTheItemsClick) {
  auto& listObject = box("List", {100, 100}, {300, 200});
  auto& list = listObject.addComponent<ScrollList>();
  for (int i = 0; i < 6; ++i) {
    // Items must go under the list's content object, not under the list itself, to be laid out and
    // scrolled.
    auto& item = scene().createObject("Item" + std::to_string(i), list.content());
    item.addComponent<UiPlacement>().sizeDelta = {0, 60};
    item.addComponent<UiImage>();
    auto& b = item.addComponent<Button>();
    b.onClick.addListener([this, i] { clicks.push_back("item" + std::to_string(i)); });
  }
  // No frame has run yet, so the layout is requested directly to put the items in place before the
  // first tap.
  list.layout();
  // Item 0 fills y 232..292 of the list (8 padding from its top at 300).
  tap({200, 260});
  EXPECT_EQ(clicks, (std::vector<std::string>{"item0"}));
  // The drag is spread over several frames, with the last move and the release in one, so the
  // press must be remembered between frames.
  frame({{0, {200, 260}, PointerAction::Down}});
  frame({{0, {200, 300}, PointerAction::Move}});
  frame({{0, {200, 340}, PointerAction::Move}, {0, {200, 340}, PointerAction::Up}});
  // The pointer rose from 260 to 340, and all 80 units count, including the part beyond the list's
  // top edge at 300. Item 0 now lies at y 312 to 372, so the raycast at 330 would hit it without
  // clipping.
  EXPECT_FLOAT_EQ(list.scrollOffset(), 80.0f);
  EXPECT_EQ(clicks.size(), 1u);  // the drag was a scroll, not a click
  // Items scrolled above the list's top edge are clipped: a tap there hits nothing in it.
  EXPECT_EQ(EventSystem::current().raycast({200, 330}), nullptr);
}

TEST_F(EventSystemTest, AnInputFieldTakesTypingWithinItsLimitAndEndsOnEnter) {
  auto& fieldObject = box("Password", {100, 100}, {300, 50});
  auto& field = fieldObject.addComponent<InputField>();
  field.characterLimit = 4;
  field.contentType = ContentType::IntegerNumber;
  std::string ended;
  field.onEndEdit.addListener([&](const std::string& t) { ended = t; });
  tap({150, 120});
  ASSERT_TRUE(field.isFocused());
  EXPECT_TRUE(Input::textInputActive());

  // From here on the pointer is not involved: the frame loop alone runs, and the focused field
  // takes its text and keys from Input during that frame.
  Input::beginFrame();
  Input::injectText("12a345");
  FrameLoop::runFrame(1.0f / 60.0f);
  // The letter is dropped before the limit is applied, so it uses up no place: "12a345" becomes
  // "12345" and is cut to four characters.
  EXPECT_EQ(field.text(), "1234");
  Input::beginFrame();
  Input::injectKey(Key::Backspace, true);
  FrameLoop::runFrame(1.0f / 60.0f);
  EXPECT_EQ(field.text(), "123");
  // Only the first three characters are compared, so whatever the label may show after the text
  // does not matter.
  EXPECT_EQ(fieldObject.findChild("Text")->getComponent<Label>()->text.substr(0, 3), "123");
  Input::beginFrame();
  // Backspace is released in the same frame that presses Enter, so it cannot remove another
  // character before the editing ends.
  Input::injectKey(Key::Backspace, false);
  Input::injectKey(Key::Enter, true);
  FrameLoop::runFrame(1.0f / 60.0f);
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended, "123");
  EXPECT_FALSE(Input::textInputActive());
}

TEST_F(EventSystemTest, PressingElsewhereEndsTyping) {
  auto& field = box("Name", {100, 100}, {300, 50}).addComponent<InputField>();
  tap({150, 120});
  ASSERT_TRUE(field.isFocused());
  // This point lies on no object at all, so focus must be lost on a press that hits nothing, not
  // only when another widget takes it.
  tap({900, 600});
  EXPECT_FALSE(field.isFocused());
}

TEST_F(EventSystemTest, InputFieldFilterKeepsWholeCharacters) {
  // The limit counts characters, not bytes. In UTF-8 the accented letter takes two bytes, so
  // cutting at three bytes would lose the "l".
  EXPECT_EQ(InputField::filter("héllo", ContentType::Standard, 3), "hél");
  // A limit of 0 means no limit. The second point is dropped but the digit after it stays.
  EXPECT_EQ(InputField::filter("-1.5.2", ContentType::DecimalNumber, 0), "-1.52");
  EXPECT_EQ(InputField::filter("a b_c9", ContentType::Alphanumeric, 0), "abc9");
  // Even the standard type, which takes any letters, drops tabs and line breaks.
  EXPECT_EQ(InputField::filter("x\ty\n", ContentType::Standard, 0), "xy");
}

TEST_F(EventSystemTest, KeysMoveTheSelectionAndEnterSubmits) {
  auto& top = button("Top", {500, 400});
  auto& middle = button("Middle", {500, 300});
  button("Bottom", {500, 200});
  EventSystem::current().navigationEnabled = true;
  // Moving needs a starting point, so one button is selected by hand before the first key.
  top.select();
  // Each call presses the key, lets the EventSystem see it, and releases it in a new input frame.
  // Without the release, the second Down in a row would not be a new press.
  auto key = [&](Key k) {
    Input::beginFrame();
    Input::injectKey(k, true);
    EventSystem::processFrame(scene());
    Input::beginFrame();
    Input::injectKey(k, false);
  };
  key(Key::Down);
  EXPECT_TRUE(middle.isSelected());
  EXPECT_EQ(middle.state(), SelectionState::Selected);
  key(Key::Down);
  key(Key::Down);  // nothing further down: stays
  EXPECT_EQ(EventSystem::current().selected()->gameObject().name, "Bottom");
  key(Key::Up);
  // Up led from Bottom back to Middle, so Enter clicks Middle through the same listener a pointer
  // click would use.
  key(Key::Enter);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Middle"}));
}

// Hover is looked for again only when something changed; each change that can put another
// object under a resting mouse must be seen.
TEST_F(EventSystemTest, TheHighlightFollowsWhatComesUnderARestingMouse) {
  auto& left = button("Left", {100, 100});
  auto& right = button("Right", {400, 100});
  // The mouse is placed once, inside Left, and does not move again. Every later change of
  // highlight must come from the objects.
  Input::injectMouseMove({150, 120});
  frame({});
  ASSERT_TRUE(left.isHighlighted());
  struct Case {
    const char* what;
    std::function<void()> change;
    // The button expected under the mouse after the change; null means that neither of the two may
    // be highlighted.
    const Button* under;
  };
  // The steps build on each other: each starts from the layout the previous one left, so they
  // cannot be reordered or dropped singly.
  const std::vector<Case> cases = {
      {"nothing changed", [] {}, &left},
      {"the button under it moved away by its Transform",
       [&] {
         left.transform().setLocalPosition(left.transform().localPosition() + Vec2{0, 300});
       },
       nullptr},
      {"another moved in through its layout",
       [&] {
         // Right now covers x 120 to 220, which includes the mouse at x = 150.
         right.gameObject().getComponent<UiPlacement>()->setAnchoredPosition({120, 100});
       },
       &right},
      {"it was grown out from under the mouse by a field",
       [&] {
         auto* rt = right.gameObject().getComponent<UiPlacement>();
         // With the pivot on the right edge and a width of 10, the button spans x 110 to 120, left
         // of the mouse. These are plain fields, so no setter call announces the change.
         rt->pivot = {1, 0};
         rt->sizeDelta = {10, 50};
       },
       nullptr},
      {"the first came back",
       [&] {
         left.transform().setLocalPosition(left.transform().localPosition() - Vec2{0, 300});
       },
       &left},
      {"a cover was switched on over it",
       [&] {
         // As the newest sibling the cover lies on top of both buttons and spans the whole screen,
         // so the highlight must leave Left although Left has not moved.
         auto& cover = box("Cover", {0, 0}, {1280, 720});
         cover.addComponent<Button>();
         cover.setActive(true);
       },
       nullptr},
      {"its canvas scaled it off",
       [&] {
         // The cover is switched off first, which would bring Left back under the mouse. The
         // missing highlight can then only come from the scaling.
         scene().find("Cover")->setActive(false);
         canvas->transform().setLocalScale({0.5f, 0.5f});
       },
       nullptr},
  };
  for (const auto& c : cases) {
    c.change();
    frame({});
    // Both buttons are checked after each step, so a highlight left behind on the old one is
    // caught as well as a missing one on the new.
    EXPECT_EQ(left.isHighlighted(), c.under == &left) << c.what;
    EXPECT_EQ(right.isHighlighted(), c.under == &right) << c.what;
  }
}

}  // namespace
