// SPDX-License-Identifier: GPL-3.0-or-later
// A panel played by the keys alone: the frame round the chosen button, the arrows moving
// it to the nearest button that way, Enter pressing it, Escape taking the panel's way
// back, only the panel on top taking the keys, the mouse moving the frame too, a text
// field that keeps its letters, and a layout-editor control moved with the arrows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiPlacement.h"
#include "game/menus/KeyboardPlacement.h"
#include "game/menus/MenuTestSupport.h"
#include "game/menus/PanelNavigator.h"
#include "game/menus/SetPositionPanel.h"
#include "game/ui/ScreenKit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Key;
namespace ui = screen;

/// Opens a panel on Escape during Update, as the level's scene controller opens the pause.
class OpenOnEscape : public engine::ComponentOf<OpenOnEscape> {
 public:
  // Checked through get() on each use, so an empty reference makes the key press do nothing.
  engine::ObjectRef panel;
  void update() override {
    if (engine::Input::getKeyDown(Key::Escape))
      if (auto* p = panel.get()) p->setActive(true);
  }
};

// Each test gets a new fixture, so `pressed` starts empty and the scene is built afresh. Tests
// make a closed panel with panel(), show it with open(), step it with injected keys, then compare
// chosen() and `pressed` with what they expect.
class PanelNavigatorTest : public test::MenuTest {
 protected:
  void SetUp() override {
    // The base set-up resets the engine and the input, so it must run before a scene is registered
    // or loaded.
    test::MenuTest::SetUp();
    // The builder runs when the scene loads and fills in `canvas_`, so the scene must be loaded
    // before panel() uses the canvas as the default parent.
    engine::SceneManager::registerBuilder("MenuGame", [this](engine::Scene& s) {
      canvas_ = &engine::Canvas::create(s, "Canvas").gameObject();
    });
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("MenuGame"));
    frame();
  }
  engine::Scene& scene() { return engine::SceneManager::activeScene(); }

  /// A closed panel with buttons at `places` (named "B0", "B1", ...); pressing one
  /// records its name, the way back records "back".
  PanelNavigator& panel(const std::string& name, const std::vector<engine::Vec2>& places,
                        GameObject* parent = nullptr) {
    GameObject& root = ui::fullScreen(scene(), name, parent ? *parent : *canvas_);
    // Closed before the buttons and the navigator are added, so a test can still change the
    // callbacks or the first choice before open() shows the panel.
    root.setActive(false);
    for (std::size_t k = 0; k < places.size(); ++k) {
      const std::string b = "B" + std::to_string(k);
      // The record is the panel's name followed by the button's: pressing B3 in panel "P" adds
      // "PB3". Two panels can both have a B0 and still be told apart.
      ui::button(scene(), root, b, b, places[k], {120.0f, 50.0f},
                 [this, name, b] { pressed.push_back(name + b); });
    }
    // The way back only records and leaves the panel open. A test that needs the panel to close
    // replaces `back` itself.
    return addPanelNavigator(root, [this, name] { pressed.push_back(name + " back"); });
  }
  static std::string chosen(const PanelNavigator& n) {
    auto* s = n.selected();
    return s ? s->gameObject().name : std::string("<none>");
  }
  // Activating alone is not enough for the checks that follow: the frame stepped here lets the
  // navigator run once before a test reads its choice.
  static void open(PanelNavigator& n) {
    n.gameObject().setActive(true);
    frame();
  }

  GameObject* canvas_ = nullptr;
  // Shared by all the panels of a test and kept in the order of the presses, so comparing the
  // whole vector also shows that nothing else was pressed.
  std::vector<std::string> pressed;
};

TEST_F(PanelNavigatorTest, ArrowsMoveAFrameToTheNearestButtonAndEnterPressesIt) {
  // B0 B1
  // B2 B3
  //   B4
  PanelNavigator& n = panel("P", {{-100, 100}, {100, 100}, {-100, 0}, {100, 0}, {0, -100}});
  open(n);
  EXPECT_EQ(chosen(n), "B0") << "the first button is chosen when the panel opens";
  // This is the navigator's frame object, not the fixture's frame(), which steps the engine. It
  // hangs under the chosen button, so its parent tells which button it surrounds.
  ASSERT_NE(n.frame(), nullptr);
  EXPECT_EQ(n.frame()->parent(), &n.selected()->gameObject()) << "the frame is round the chosen button";
  EXPECT_TRUE(n.frame()->activeInHierarchy());

  struct Step {
    Key key;
    const char* to;
  };
  // Each step starts where the last one ended. The second Left at B2 and the second Down at B4
  // have no button that way, so the choice stays and does not wrap round. Down from B2 at (-100,
  // 0) reaches B4 at (0, -100) though it is not straight below. W from B4 has B2 and B3 equally
  // far, 100 across and 100 up, and B2 is expected.
  const std::vector<Step> steps{{Key::Right, "B1"}, {Key::Down, "B3"}, {Key::Left, "B2"}, {Key::Left, "B2"},
                                {Key::Down, "B4"},  {Key::Down, "B4"}, {Key::W, "B2"},    {Key::D, "B3"}};
  for (const Step& s : steps) {
    press(s.key);
    EXPECT_EQ(chosen(n), s.to) << engine::keyName(s.key);
  }
  EXPECT_EQ(n.frame()->parent()->name, "B3");
  // Enter and Space both press the chosen button, hence the same record twice.
  press(Key::Enter);
  press(Key::Space);
  EXPECT_EQ(pressed, (std::vector<std::string>{"PB3", "PB3"}));
  press(Key::Escape);
  EXPECT_EQ(pressed.back(), "P back");
}

TEST_F(PanelNavigatorTest, ThePadDrivesItToo) {
  PanelNavigator& n = panel("P", {{0, 100}, {0, 0}});
  open(n);
  // Down in one frame and up in the next, like press(), but without the event system's step: the
  // pad has to reach the navigator through the frame loop alone.
  const auto button = [](int b) {
    engine::Input::beginFrame();
    engine::Input::injectPadButton(b, true);
    engine::FrameLoop::runFrame(1.0f / 60.0f);
    engine::Input::beginFrame();
    engine::Input::injectPadButton(b, false);
    engine::FrameLoop::runFrame(1.0f / 60.0f);
  };
  button(static_cast<int>(engine::PadButton::DpadDown));
  EXPECT_EQ(chosen(n), "B1");
  button(static_cast<int>(engine::PadButton::A));
  button(static_cast<int>(engine::PadButton::B));
  button(static_cast<int>(engine::PadButton::Back));
  // B and Back both take the way back, so it is recorded twice.
  EXPECT_EQ(pressed, (std::vector<std::string>{"PB1", "P back", "P back"}));
}

TEST_F(PanelNavigatorTest, OnlyThePanelOnTopTakesTheKeysAndOnePressClosesOnePanel) {
  PanelNavigator& under = panel("Under", {{0, 0}});
  open(under);
  // The upper panel is a child of the lower one, so the lower one has to stay active while the
  // upper is open. Being active is therefore not enough to take the keys.
  PanelNavigator& over = panel("Over", {{0, 50}}, &under.gameObject());
  // Both close on their way back, as real panels do.
  *over.back = [&] { over.gameObject().setActive(false); };
  *under.back = [&] { under.gameObject().setActive(false); };
  open(over);
  EXPECT_TRUE(over.isTop());
  // The lower panel may have no frame object or a hidden one; either counts as showing none.
  EXPECT_EQ(under.frame() ? under.frame()->activeInHierarchy() : false, false) << "one frame on screen";
  press(Key::Enter);
  EXPECT_EQ(pressed, std::vector<std::string>{"OverB0"});
  press(Key::Escape);
  EXPECT_FALSE(over.gameObject().activeSelf());
  EXPECT_TRUE(under.gameObject().activeSelf())
      << "the Escape that closed the top panel left the one under it";
  EXPECT_TRUE(under.isTop());
  press(Key::Escape);
  EXPECT_FALSE(under.gameObject().activeSelf());
  EXPECT_EQ(PanelNavigator::top(), nullptr);
}

TEST_F(PanelNavigatorTest, TheKeyThatOpensAPanelDoesNotAlsoActOnIt) {
  PanelNavigator& n = panel("P", {{0, 0}});
  // The opener sits outside the panel, so it is updated while the panel is still closed.
  auto& opener = scene().createObject("Opener").addComponent<OpenOnEscape>();
  opener.panel = &n.gameObject();
  // The panel becomes active in the very frame in which Escape goes down, so the navigator could
  // see the same key press. The empty record shows that it let that one pass.
  press(Key::Escape);
  EXPECT_TRUE(n.gameObject().activeSelf());
  EXPECT_TRUE(pressed.empty()) << "the Escape that opened it";
  press(Key::Escape);
  EXPECT_EQ(pressed, std::vector<std::string>{"P back"});
}

TEST_F(PanelNavigatorTest, TheMouseMovesTheFrameAndClicksStillPress) {
  PanelNavigator& n = panel("P", {{-100, 0}, {100, 0}});
  open(n);
  GameObject* b1 = n.gameObject().findChild("B1");
  const engine::Vec2 at = b1->transform().position();
  engine::Input::beginFrame();
  engine::Input::injectMouseMove(at);
  engine::EventSystem::processFrame(scene());
  engine::FrameLoop::runFrame(1.0f / 60.0f);
  EXPECT_EQ(chosen(n), "B1") << "hovering moves the frame";
  engine::Input::beginFrame();
  // Down and up arrive in the same frame at the same point, and this still has to count as one
  // click.
  engine::Input::injectPointer(engine::Input::kMousePointerId, at, engine::PointerAction::Down);
  engine::Input::injectPointer(engine::Input::kMousePointerId, at, engine::PointerAction::Up);
  engine::EventSystem::processFrame(scene());
  engine::FrameLoop::runFrame(1.0f / 60.0f);
  EXPECT_EQ(pressed, std::vector<std::string>{"PB1"});
  press(Key::Left);
  EXPECT_EQ(chosen(n), "B0") << "and the keys go on from where the mouse left it";
}

TEST_F(PanelNavigatorTest, InATextFieldLettersAreTextAndUpOrDownLeavesIt) {
  PanelNavigator& n = panel("P", {{0, -100}});
  // The field at y 50 lies above B0 at y -100, so Down leads from the field to the button and Up
  // leads back.
  GameObject& fieldObject = ui::uiObject(scene(), "Field", n.gameObject(), {0, 50}, {300, 60});
  ui::image(fieldObject, engine::Color::white());
  auto& field = fieldObject.addComponent<engine::InputField>();
  // The field comes before the button in the panel: it is chosen first.
  n.firstSelected = &fieldObject;
  open(n);
  ASSERT_EQ(chosen(n), "Field");
  EXPECT_TRUE(field.isFocused()) << "arriving at a field starts typing";
  engine::Input::beginFrame();
  // Typing gives both a key and a text event, so both are injected. The key alone could move the
  // choice; the text is what the field takes in.
  engine::Input::injectKey(Key::S, true);
  engine::Input::injectText("s");
  engine::FrameLoop::runFrame(1.0f / 60.0f);
  engine::Input::beginFrame();
  engine::Input::injectKey(Key::S, false);
  engine::FrameLoop::runFrame(1.0f / 60.0f);
  EXPECT_EQ(field.text(), "s");
  EXPECT_EQ(chosen(n), "Field") << "S is a letter here, not a step down";
  press(Key::Down);
  EXPECT_EQ(chosen(n), "B0");
  EXPECT_FALSE(field.isFocused()) << "leaving the field ends typing";
  press(Key::Up);
  EXPECT_TRUE(field.isFocused());
}

TEST_F(PanelNavigatorTest, ALayoutControlIsPickedUpMovedWithTheArrowsAndPutDownWhereItIsStored) {
  // With no places given the panel has no buttons, which leaves the control added below as the one
  // thing to choose.
  PanelNavigator& n = panel("Editor", {});
  GameObject& control = ui::uiObject(scene(), "Bomb", n.gameObject(), {0, 0}, {100, 100});
  ui::image(control, engine::Color::white());
  auto& handle = control.addComponent<SavePosition>();
  std::vector<engine::Vec2> stored;
  *handle.up = [&](engine::Vec2 p) { stored.push_back(p); };
  auto& placement = control.addComponent<KeyboardPlacement>();
  open(n);
  ASSERT_EQ(chosen(n), "Bomb");
  const engine::Vec2 start = control.transform().position();
  press(Key::Enter);
  EXPECT_TRUE(placement.carrying);
  press(Key::Right);
  press(Key::Right);
  press(Key::Up);
  // Two steps right and one up, with y growing upwards: a step of 10 would move the control by
  // (20, 10).
  const engine::Vec2 moved = start + engine::Vec2{2 * placement.step, placement.step};
  EXPECT_EQ(control.transform().position(), moved);
  EXPECT_TRUE(stored.empty()) << "nothing is stored while it is carried";
  press(Key::Escape);
  EXPECT_FALSE(placement.carrying) << "Escape puts it down";
  ASSERT_EQ(stored.size(), 1u);
  // What is stored is the anchored position from the placement, not the transform's position
  // compared above.
  EXPECT_EQ(stored[0], control.getComponent<engine::UiPlacement>()->anchoredPosition());
  EXPECT_TRUE(pressed.empty()) << "that Escape did not also close the editor";
  // Nothing is carried any more, so this Escape reaches the panel's way back.
  press(Key::Escape);
  EXPECT_EQ(pressed, std::vector<std::string>{"Editor back"});
}

}  // namespace
}  // namespace game
