// SPDX-License-Identifier: GPL-3.0-or-later
// On-screen controls: the joystick's quarters, the joystick finger, the arrows and the
// bomb buttons' streams.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/persistence/Save.h"
#include "game/player/ControlShowingButton.h"
#include "game/player/JoystickController.h"
#include "game/player/ScreenArrowsController.h"
#include "game/player/ScreenButtonControl.h"
#include "game/player/ScreenController.h"
#include "game/player/ScreenControlsBuilder.h"
#include "game/streams/StreamTestSupport.h"
#include "support/EngineReset.h"
#include "support/TempDataDir.h"

namespace game {
namespace {

using engine::Vec2;
using D = JoystickDirections;

// directionFor takes the finger's offset from the centre, with y growing upwards, and answers by
// whichever of the two lengths is greater. The rows that matter are the ties, where the two
// lengths are equal and a diagonal must belong to one of its neighbours.
TEST(JoystickQuartersTest, TheDiagonalsThroughTheCentreSplitThePlaneWithoutADeadZone) {
  const Vec2 centre{500, 300};
  struct Case {
    Vec2 finger;
    D expected;
  };
  // Bottom owns both of its diagonals and top owns neither: (30, -30) and (-30, -30) give BOTTOM,
  // while (-30, 30) gives LEFT and (30, 30) gives RIGHT. An offset of one unit, (1, 0), already
  // steers, and the centre itself, (0, 0), counts as BOTTOM rather than STAND.
  const Case cases[] = {
      {{530, 310}, D::RIGHT},  {{505, 340}, D::TOP},   {{530, 270}, D::BOTTOM},  // dx = -dy: bottom wins
      {{470, 330}, D::LEFT},   {{530, 330}, D::RIGHT},                           // dx = dy: right beats up
      {{470, 270}, D::BOTTOM},  // dx = dy < 0: bottom beats left
      {{470, 290}, D::LEFT},   {{501, 300}, D::RIGHT}, {{500, 300}, D::BOTTOM},
  };
  for (const auto& c : cases) {
    // The rows share one EXPECT line, so the trace tells which finger position failed.
    SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y);
    EXPECT_EQ(JoystickController::directionFor(c.finger.x - centre.x, c.finger.y - centre.y), c.expected);
  }
}

class ScreenControlsTest : public ::testing::Test {
 protected:
  // The joystick controller is shared through ScreenController, so its direction is put back to
  // STAND before a test reads it. The data folder must be in place before build() stores options
  // through Save.
  void SetUp() override {
    test_support::resetEngineForTests();
    engine::Input::reset();
    ScreenController::getJoystickController().direction = D::STAND;
    dataDir_.emplace("detonaut-controls");
  }
  // The scene goes first, while the data folder and the game state its objects were built on are
  // still there.
  void TearDown() override {
    engine::SceneManager::reset();
    engine::Input::reset();
    dataDir_.reset();
    test::resetGameState();
  }

  // The options are stored before the scene loads, because the controls are created during the
  // load. One frame then runs before the test touches them. The returned component belongs to the
  // scene, so the reference is good only while that scene stays loaded.
  ControlShowingButton& build(const OptionsSave& options) {
    Save::setOptionsSave(options);
    engine::SceneManager::registerBuilder("Stage 1-1", [this](engine::Scene& s) {
      layer_ = &createScreenControls(s).getComponent<ControlShowingButton>()->gameObject();
    });
    EXPECT_TRUE(engine::SceneManager::loadSceneNow("Stage 1-1"));
    engine::FrameLoop::runFrame(1.0f / 60.0f);
    return *layer_->getComponent<ControlShowingButton>();
  }

  engine::EventSystem& events() { return engine::EventSystem::current(); }
  D direction() const { return ScreenController::getJoystickController().direction; }

  // Not owned: the scene builder sets it during build(), and it is null until then.
  engine::GameObject* layer_ = nullptr;
  std::optional<test_support::TempDataDir> dataDir_;
};

TEST_F(ScreenControlsTest, TheFirstFingerDrivesTheDynamicJoystickAndASecondOneIsIgnored) {
  auto& controls = build(OptionsSave{});
  ASSERT_NE(controls.joystickObj, nullptr);
  // The dynamic ring centres on the first touch, so the move to (730, 310) is an offset of (30,
  // 10) and steers right.
  events().pointerDown(1, {700, 300});
  EXPECT_EQ(controls.leftTouchId, 1);
  events().pointerMove(1, {730, 310});
  EXPECT_EQ(direction(), D::RIGHT);
  events().pointerDown(2, {900, 500});
  // This finger drops by 400, which would read as BOTTOM if it were followed.
  events().pointerMove(2, {900, 100});
  EXPECT_EQ(direction(), D::RIGHT) << "a second finger does not steer";
  // The offset is now (0, 300): straight up, and the knob is held at the ring's radius instead of
  // following the finger.
  events().pointerMove(1, {700, 600});
  EXPECT_EQ(direction(), D::TOP);
  const Vec2 knob = controls.joystick->transform().position();
  EXPECT_NEAR((knob - Vec2{700, 300}).length(), controls.joystickObj->radius, 0.01f)
      << "knob stays on the ring";
  // Lifting the steering finger must both stop the hero and give up the touch id; -1 means that no
  // finger holds the joystick.
  events().pointerUp(1, {700, 600});
  EXPECT_EQ(direction(), D::STAND);
  EXPECT_EQ(controls.leftTouchId, -1);
}

TEST_F(ScreenControlsTest, WithoutTheDynamicOptionAFarTouchSteersRelativeToTheRing) {
  OptionsSave options;
  options.isDynamic = false;
  auto& controls = build(options);
  const Vec2 ring = controls.joystick_border->transform().position();
  events().pointerDown(1, ring + Vec2{600, 40});
  // From the fixed ring the offset is (600, 50), so RIGHT. Had the ring jumped to the touch, the
  // offset would be (0, 10) and the answer TOP, so this move tells the two modes apart.
  events().pointerMove(1, ring + Vec2{600, 50});
  EXPECT_EQ(direction(), D::RIGHT);
  EXPECT_EQ(controls.joystick_border->transform().position(), ring) << "the ring stays put";
  events().pointerUp(1, ring);
}

TEST_F(ScreenControlsTest, AFingerSlidesFromArrowToArrowAndOffThemAll) {
  OptionsSave options;
  options.controllerType = ControllerType::BUTTONS;
  build(options);
  ASSERT_EQ(ScreenController::getJoystickController().arrowsList.size(), 4u);
  // Positions are looked up from the registered arrows, so the test does not depend on the layout.
  auto centreOf = [](ArrowType type) {
    for (auto& ref : ScreenController::getJoystickController().arrowsList)
      if (ref->arrowType == type) return ref->transform().position();
    return Vec2{};
  };
  events().pointerDown(1, centreOf(ArrowType::UP));
  EXPECT_EQ(direction(), D::TOP);
  events().pointerMove(1, centreOf(ArrowType::RIGHT));
  EXPECT_EQ(direction(), D::RIGHT);
  // This point lies on none of the arrows: leaving them stops the hero although the finger is
  // still down.
  events().pointerMove(1, {640, 700});
  EXPECT_EQ(direction(), D::STAND);
  events().pointerUp(1, {640, 700});
}

TEST_F(ScreenControlsTest, TheBombButtonsPublishOnPressAndTheFireButtonStartsHidden) {
  auto& controls = build(OptionsSave{});
  int bombs = 0, fires = 0;
  // The handlers add up the published values, so a total of 1 shows both that one press published
  // once and that it published a 1.
  auto a =
      ScreenController::getJoystickController().bomb.subscribe([&](const std::int32_t& v) { bombs += v; });
  auto b = ScreenController::getJoystickController().bombControl.subscribe(
      [&](const std::int32_t& v) { fires += v; });
  events().pointerDown(1, controls.bomb->transform().position());
  EXPECT_EQ(bombs, 1) << "on the finger going down";
  events().pointerUp(1, controls.bomb->transform().position());
  EXPECT_EQ(bombs, 1);
  EXPECT_FALSE(controls.explode->activeSelf());
  // The fire button's object is inactive at the start, so the press goes straight to its component
  // instead of through a pointer event.
  controls.explode->getComponent<ScreenButtonControl>()->press();
  EXPECT_EQ(fires, 1);
}

}  // namespace
}  // namespace game
