// SPDX-License-Identifier: GPL-3.0-or-later
// What the battle and survival controllers share: the card and curtain found among their
// children, the curtain's opacity, and the game's notices sent to their side pop-up panel
// only while they run.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "game/modes/ModeScreenController.h"
#include "game/modes/SceneController.h"
#include "game/ui/DynamicPopUpPanel.h"
#include "game/ui/SidePopUp.h"
#include "support/EmptyScene.h"
#include "support/EngineReset.h"

namespace game {
namespace {

// A controller that only opens the shared pieces to the test.
class ScreenProbe : public engine::ComponentOf<ScreenProbe, ModeScreenController> {
 public:
  using ModeScreenController::curtainOpacity;
  using ModeScreenController::endSidePopUpRoute;
  using ModeScreenController::findScreenParts;
  using ModeScreenController::routeSidePopUps;
  using ModeScreenController::setCurtainOpacity;
};

class ModeScreenControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::resetEngineForTests();
    scene = &test_support::loadEmptyScene("Mode Screen");
  }
  void TearDown() override { engine::SceneManager::reset(); }
  engine::ComponentRef<DynamicPopUpPanel> panel(const char* name) {
    return &scene->createObject(name).addComponent<DynamicPopUpPanel>();
  }

  engine::Scene* scene = nullptr;
};

TEST_F(ModeScreenControllerTest, ItFindsItsCardAndCurtainAndKeepsTheCurtainsOpacityInRange) {
  engine::GameObject& root = scene->createObject("Controller");
  auto& probe = root.addComponent<ScreenProbe>();
  // Without a curtain the getter answers 0 and the setter does nothing, so both can be called
  // before findScreenParts has run.
  EXPECT_EQ(probe.curtainOpacity(), 0.0f) << "no curtain yet";
  probe.setCurtainOpacity(0.5f);  // nothing to set

  engine::GameObject& text = scene->createObject("Text", &root);
  engine::GameObject& backdrop = scene->createObject("Background", &root);
  auto& curtain = scene->createObject("Curtain", &root).addComponent<engine::UiImage>();
  // The lookup runs only once the three children exist under the controller's own object; it fills
  // text, background and curtain from them.
  probe.findScreenParts();
  EXPECT_EQ(probe.text.get(), &text);
  EXPECT_EQ(probe.background.get(), &backdrop);
  EXPECT_EQ(probe.curtain.get(), &curtain);

  // Values outside 0 to 1 are clamped: 1.5 is stored as 1 and -0.5 as 0. The image's alpha is
  // checked too, since that is what gets drawn.
  for (auto [set, seen] : {std::pair{0.25f, 0.25f}, std::pair{1.5f, 1.0f}, std::pair{-0.5f, 0.0f}}) {
    probe.setCurtainOpacity(set);
    EXPECT_EQ(probe.curtainOpacity(), seen) << set;
    EXPECT_EQ(curtain.color.a, seen) << set;
  }
}

TEST_F(ModeScreenControllerTest, NoticesGoToItsScenesPanelUntilItsRouteEnds) {
  auto& probe = scene->createObject("Controller").addComponent<ScreenProbe>();
  probe.routeSidePopUps(panel("Mine"));
  EXPECT_TRUE(SidePopUp::of(*scene).route);
  probe.endSidePopUpRoute();
  EXPECT_FALSE(SidePopUp::of(*scene).route);
}

}  // namespace
}  // namespace game
