// SPDX-License-Identifier: GPL-3.0-or-later
// Side toasts: five slots under each other, a sixth request dropped, a slot freed by a
// finished toast taken again, and phase speeds from the toast's times.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPlacement.h"
#include "game/scenes/LevelPanels.h"
#include "game/ui/DynamicPopUpPanel.h"
#include "game/ui/GameSavePopUp.h"
#include "game/ui/SidePopUp.h"
#include "support/EngineReset.h"

namespace game {
namespace {

// The fixture builds a scene with one canvas and one toast panel, then makes that panel the target
// of the scene's SidePopUp. Tests ask for toasts through SidePopUp::show or on the panel itself,
// move time on with frames() and read the result from the panel's slots.
class SidePopUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::resetEngineForTests();
    content::registerPanelTemplates();
    // The size goes onto the loaded template itself, before the builder hands the same template to
    // the panel.
    engine::Resources::load(content::kToastTemplate)->getComponent<engine::UiPlacement>()->sizeDelta = {360,
                                                                                                        60};
    // The builder runs inside loadSceneNow and writes to the fixture through this, so panel is
    // null until the load is done.
    engine::SceneManager::registerBuilder("Toasts", [this](engine::Scene& s) {
      engine::Canvas& canvas = engine::Canvas::create(s, "Canvas");
      auto& o = s.createObject("Panel", &canvas.gameObject());
      o.addComponent<engine::UiPlacement>();
      panel = &o.addComponent<DynamicPopUpPanel>();
      panel->dynamicPopUp = engine::Resources::load(content::kToastTemplate);
    });
    // A failed load ends SetUp here and skips the test body, so the null panel is not used.
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("Toasts"));
    SidePopUp::of(engine::SceneManager::activeScene()).routeTo(panel);
  }
  void TearDown() override { engine::SceneManager::reset(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::runFrame(1.0f / 60.0f);
  }
  int shown() const {
    int n = 0;
    // The null check must come first: a slot may be empty, or may still refer to an object already
    // marked as destroyed.
    for (auto& slot : panel->popUps)
      if (slot.get() && !slot->isDestroyed()) ++n;
    return n;
  }
  std::string textIn(int slot) {
    // No check for an empty slot here, so ask only for a slot known to be filled.
    return panel->popUps[static_cast<std::size_t>(slot)]->getComponent<GameSavePopUp>()->text;
  }

  DynamicPopUpPanel* panel = nullptr;
};

TEST_F(SidePopUpTest, SixToastsFillFiveSlotsAndAFreedSlotTakesTheNext) {
  SidePopUp::show("short", 100);
  // With "short" in slot 0, toasts 1 to 4 take the other four slots and toast 5 is the sixth
  // request, which gets none. Their 5000 ms keep them on screen well past the 180 frames below.
  for (int i = 1; i < 6; ++i) SidePopUp::show("toast " + std::to_string(i), 5000);
  EXPECT_EQ(shown(), 5);
  EXPECT_EQ(textIn(0), "short");
  EXPECT_EQ(textIn(4), "toast 4");

  // 1 s to appear, 0.1 s shown, 1 s to go: the first slot is free again well within 3 s.
  frames(180);
  EXPECT_EQ(shown(), 4);
  SidePopUp::show("next");
  EXPECT_EQ(textIn(0), "next");
  EXPECT_EQ(shown(), 5);
}

TEST_F(SidePopUpTest, SlotsStackDownwardsAndTimesSetThePhaseSpeeds) {
  panel->AddDynamicPopUp("a");
  panel->AddDynamicPopUp("b");
  // Times are in milliseconds and the speeds are 1000 divided by them: 1000 / 2000 gives the 0.5
  // for display, 1000 / 500 the 2.0 for the transition.
  panel->AddDynamicPopUp("c", 2000, 500);
  engine::GameObject* third = panel->popUps[2].get();
  EXPECT_FLOAT_EQ(third->getComponent<engine::UiPlacement>()->anchoredPosition().y, -170.0f);
  frames(1);
  auto* animator = third->getComponent<engine::Animator>();
  EXPECT_FLOAT_EQ(animator->getFloat("displayMultiplier"), 0.5f);
  EXPECT_FLOAT_EQ(animator->getFloat("transitionMultiplier"), 2.0f);
  EXPECT_FLOAT_EQ(animator->getFloat("disappearMultiplier"), 1.0f);
  EXPECT_EQ(third->findChild("Text")->getComponent<engine::Label>()->text, "c");
  EXPECT_FALSE(third->findChild("Image")->activeSelf()) << "no picture without a sprite";
}

TEST_F(SidePopUpTest, WithoutARouteNothingHappens) {
  // Only the route is cleared; the panel stays in the scene, so its slots can still be counted.
  SidePopUp::of(engine::SceneManager::activeScene()).route = nullptr;
  SidePopUp::show("lost");
  EXPECT_EQ(shown(), 0);
}

TEST_F(SidePopUpTest, TheRouteGoesWithItsSceneAndANewSceneHasNone) {
  engine::SceneManager::registerBuilder("Next", [](engine::Scene&) {});
  // From here on the fixture's panel pointer dangles, so shown() and textIn() must not be called
  // in this test.
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("Next"));
  EXPECT_FALSE(SidePopUp::of(engine::SceneManager::activeScene()).route);
  SidePopUp::show("only logged");  // the panel went with the first scene: nothing to reach
}

}  // namespace
}  // namespace game
