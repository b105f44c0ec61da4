// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu column's navigator on its own: which keys and pad buttons step the
// highlight, choose or go back, the on-screen joystick and the pad's stick counted once
// per push, and the mouse pointing at a row only when it moves or clicks.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/menus/MenuNavigator.h"

namespace game {
namespace {

using engine::Input;
using engine::Key;

// Feeds injected input to one MenuNavigator and checks what it reads, with no menu or scene around
// it. A helper begins an input frame, injects, then reads, in that order, so a press belongs to
// the frame being read. The navigator lives for the whole test, so its memory of the last push
// carries from one call to the next. Input is static state and is reset before and after a test.
// The pointer fixture further down adds a camera and two rows, since the mouse is injected in
// screen points while rows lie in the world.
class MenuNavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::reset(); }
  void TearDown() override { Input::reset(); }

  /// One frame: `inject` runs after the frame's start, then the keys are read.
  template <class Inject>
  MenuNavigator::Keys frame(Inject inject, float joystick = 0.0f) {
    Input::beginFrame();
    inject();
    return navigator.readKeys(joystick);
  }
  MenuNavigator::Keys idle(float joystick = 0.0f) {
    return frame([] {}, joystick);
  }

  MenuNavigator navigator;
};

TEST_F(MenuNavigatorTest, KeysAndPadButtonsStepChooseAndGoBack) {
  struct Case {
    const char* what;
    std::optional<Key> key;
    int button;  // -1: none
    int step;
    bool choose;
    bool back;
  };
  const std::vector<Case> cases{
      {"down arrow", Key::Down, -1, +1, false, false},
      {"S", Key::S, -1, +1, false, false},
      {"up arrow", Key::Up, -1, -1, false, false},
      {"W", Key::W, -1, -1, false, false},
      {"Space", Key::Space, -1, 0, true, false},
      {"Enter", Key::Enter, -1, 0, true, false},
      {"Escape", Key::Escape, -1, 0, false, true},
      {"pad Start", std::nullopt, 9, +1, false, false},
      {"pad Back", std::nullopt, 8, -1, false, false},
      {"d-pad down", std::nullopt, 13, +1, false, false},
      {"d-pad up", std::nullopt, 12, -1, false, false},
      {"pad A", std::nullopt, 0, 0, true, false},
      {"pad B", std::nullopt, 1, 0, false, true},
      {"Left (no row to the side)", Key::Left, -1, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto k = frame([&] {
      if (c.key) Input::injectKey(*c.key, true);
      if (c.button >= 0) Input::injectPadButton(c.button, true);
    });
    EXPECT_EQ(k.step, c.step);
    EXPECT_EQ(k.choose, c.choose);
    EXPECT_EQ(k.back, c.back);
    // Letting go takes a frame of its own, so the next case starts with nothing held. S follows
    // the down arrow and still steps +1 on the same navigator.
    frame([&] {
      if (c.key) Input::injectKey(*c.key, false);
      if (c.button >= 0) Input::injectPadButton(c.button, false);
    });
  }
}

TEST_F(MenuNavigatorTest, TheOnScreenJoystickMovesOneRowPerPush) {
  // The joystick counts up as positive while steps count down the list, so -1.0 gives +1.
  EXPECT_EQ(idle(-1.0f).step, +1);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(idle(-1.0f).step, 0) << "held: no more rows";
  EXPECT_EQ(idle(0.0f).step, 0);
  EXPECT_EQ(idle(1.0f).step, -1) << "let go and pushed up";
  EXPECT_EQ(idle(-1.0f).step, +1) << "straight from up to down is a new push";
  EXPECT_TRUE(navigator.isChanged);
  EXPECT_EQ(navigator.direction, -1.0f);
}

TEST_F(MenuNavigatorTest, ThePadStickMovesOneRowPerDeflection) {
  const auto stick = [&](float y) { return frame([y] { Input::injectPadAxis(engine::PadAxis::LeftY, y); }); };
  EXPECT_EQ(stick(-0.9f).step, +1);
  EXPECT_EQ(stick(-1.0f).step, 0) << "still deflected";
  // This reading gives no step but counts as letting go: the -0.8 after it is a new push, though
  // -1.0 straight after -0.9 was not.
  EXPECT_EQ(stick(-0.3f).step, 0) << "inside the dead zone";
  EXPECT_EQ(stick(-0.8f).step, +1) << "deflected again";
  EXPECT_EQ(stick(0.7f).step, -1);
}

class MenuNavigatorPointerTest : public MenuNavigatorTest {
 protected:
  void SetUp() override {
    MenuNavigatorTest::SetUp();
    cameraObject = std::make_shared<engine::GameObject>("Camera");
    camera = &cameraObject->addComponent<engine::Camera>();
    // A row is a centre and a full width: the second spans x from -1 to 1, so 1.5 misses it, while
    // the first reaches 2 and takes 1.5.
    rows = {{{0.0f, 0.0f}, 4.0f}, {{0.0f, -1.25f}, 2.0f}};
  }
  MenuNavigator::Pointer mouse(engine::Vec2 world, bool click = false, bool overUi = false) {
    Input::beginFrame();
    const engine::Vec2 at = camera->worldToScreenPoint(world);
    if (click)
      Input::injectPointer(Input::kMousePointerId, at, engine::PointerAction::Down);
    else
      Input::injectMouseMove(at);
    return navigator.readPointer(rows, *camera, [overUi](engine::Vec2) { return overUi; });
  }
  // Owns the camera that the raw pointer below refers to.
  std::shared_ptr<engine::GameObject> cameraObject;
  engine::Camera* camera = nullptr;
  std::vector<MenuRowArea> rows;
};

TEST_F(MenuNavigatorPointerTest, TheMousePointsAtARowWhenItMovesOrClicksOverIt) {
  EXPECT_EQ(mouse({0.5f, -1.2f}).row, -1) << "where the mouse rests at first is no choice";
  EXPECT_EQ(mouse({0.5f, -1.3f}).row, 1);
  EXPECT_EQ(mouse({0.5f, -1.3f}).row, -1) << "resting: nothing new";
  EXPECT_EQ(mouse({1.5f, -1.3f}).row, -1) << "beside the narrow row";
  EXPECT_EQ(mouse({1.5f, 0.2f}).row, 0);
  // Same place as the move before: a resting mouse would give -1, so it is the click that names
  // the row.
  const auto click = mouse({1.5f, 0.2f}, true);
  EXPECT_EQ(click.row, 0);
  EXPECT_TRUE(click.click);
  EXPECT_EQ(mouse({0.0f, 0.1f}, false, true).row, -1) << "over a panel the pointer is the panel's";
}

}  // namespace
}  // namespace game
