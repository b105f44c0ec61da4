// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of UI rectangles: anchors, pivot, size and the Transform kept in step.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPlacement.h"
#include "support/EmptyScene.h"

namespace {
using namespace engine;

// Checks that anchors, pivot, size difference and position give the expected world rectangle, and
// that this rectangle and the Transform stay in agreement whichever of the two is changed. Each
// test begins with a new scene holding one screen canvas on a 1280 x 720 logical screen, and hangs
// rectangles below it with child(). Expected values are worked out by hand from that size, in
// coordinates that start at the lower-left corner with y growing upwards. A second fixture adds
// twelve nested rectangles to show that a change high in the tree reaches the bottom, both outside
// and inside a LayoutPass.
class UiPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::reset();
    Screen::setLogicalSize(1280, 720);
    test_support::loadEmptyScene("UI");
    canvas = &Canvas::create(SceneManager::activeScene(), "Canvas");
  }
  void TearDown() override { SceneManager::reset(); }
  // Without a parent the new object goes directly under the canvas. The objects are all named
  // "Child", so a test has to keep the returned reference rather than look one up by name.
  UiPlacement& child(GameObject* parent = nullptr) {
    auto& o = SceneManager::activeScene().createObject("Child", parent ? parent : &canvas->gameObject());
    return o.addComponent<UiPlacement>();
  }
  Canvas* canvas = nullptr;
};

TEST_F(UiPlacementTest, AScreenCanvasIsTheLogicalScreen) {
  auto* rt = canvas->gameObject().getComponent<UiPlacement>();
  EXPECT_EQ(rt->worldRect(), (UiRect{0, 0, 1280, 720}));
  // The Transform sits at the pivot, not at the corner: half of 1280 x 720 is (640, 360).
  EXPECT_EQ(canvas->gameObject().transform().position(), (Vec2{640, 360}));
}

TEST_F(UiPlacementTest, ACanvasIsTheScreenOnlyWhileItIsARootScreenCanvas) {
  // Its rectangle is the screen's while it is a screen canvas with none above it; the
  // answer follows a change of mode and of the tree at once.
  auto* rt = canvas->gameObject().getComponent<UiPlacement>();
  EXPECT_EQ(rt->rect().size(), (Vec2{1280, 720}));
  // The mode is a plain field, so the next rect() call has to notice the new value by itself. The
  // 200 x 100 written here stays in sizeDelta, yet it must have no effect once the canvas is a
  // screen canvas again.
  canvas->renderMode = CanvasRenderMode::WorldSpace;
  rt->sizeDelta = {200, 100};
  EXPECT_EQ(rt->rect().size(), (Vec2{200, 100})) << "a world canvas keeps its own size";
  canvas->renderMode = CanvasRenderMode::ScreenSpace;
  EXPECT_EQ(rt->rect().size(), (Vec2{1280, 720})) << "a screen canvas again";
  auto& outer = Canvas::create(SceneManager::activeScene(), "Outer");
  canvas->gameObject().setParent(&outer.gameObject());
  rt->sizeDelta = {300, 50};
  EXPECT_EQ(rt->rect().size(), (Vec2{300, 50})) << "under another canvas";
}

TEST_F(UiPlacementTest, AnchorsPivotAndSizePlaceTheRectangle) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    UiRect expected;
  };
  // For the top-right row the anchor is (1280, 720), the position moves the pivot to (1270, 710),
  // and taking off the full size gives the corner (1170, 660). In the stretched row sizeDelta is
  // added to the parent's size: 1280 - 40 = 1240 wide, with 20 left on either side.
  const std::vector<Case> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {590, 335, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
      {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {1170, 660, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10, 1240, 700}},
      {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {0, 640, 1280, 80}},
  };
  for (const Case& c : cases) {
    auto& rt = child();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.sizeDelta = c.sizeDelta;
    // The position comes after the fields because it is measured from the anchors to the pivot, so
    // both must already hold the values of this case.
    rt.setAnchoredPosition(c.position);
    EXPECT_EQ(rt.worldRect(), c.expected) << c.what;
  }
}

TEST_F(UiPlacementTest, ChildrenFollowTheirParentAndItsScale) {
  auto& panel = child();
  panel.sizeDelta = {400, 200};
  panel.gameObject().transform().setLocalScale({0.5f, 0.5f});
  auto& inner = child(&panel.gameObject());
  // The expected corner equals the panel's corner, which needs the pivot at (0, 0) as well as the
  // anchors. With a centred pivot the 50 x 50 rectangle would start at (515, 285).
  inner.setAnchor({0, 0});
  inner.sizeDelta = {100, 100};
  // The panel shows 200 x 100 around the centre; its lower-left child is scaled with it.
  EXPECT_EQ(panel.worldRect(), (UiRect{540, 310, 200, 100}));
  EXPECT_EQ(inner.worldRect(), (UiRect{540, 310, 50, 50}));
}

TEST_F(UiPlacementTest, MovingTheTransformMovesTheAnchoredPositionAndBack) {
  auto& rt = child();
  // With the anchor on the canvas's lower-left corner, the world origin, anchored and world
  // positions are the same numbers, so both directions can be compared without conversion.
  rt.setAnchor({0, 0});
  rt.sizeDelta = {10, 10};
  rt.setAnchoredPosition({100, 100});
  EXPECT_EQ(rt.gameObject().transform().position(), (Vec2{100, 100}));
  rt.gameObject().transform().setPosition({300, 200});  // world position: logical screen units
  EXPECT_EQ(rt.anchoredPosition(), (Vec2{300, 200}));
  rt.setAnchoredPosition({0, 0});
  EXPECT_EQ(rt.gameObject().transform().position(), (Vec2{0, 0}));
}

TEST_F(UiPlacementTest, SetSizeAccountsForStretchedAnchors) {
  auto& rt = child();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 0};
  // Only x is stretched. The parent already gives 1280 there, so sizeDelta.x becomes 1000 - 1280 =
  // -280, while y has equal anchors and takes the 60 unchanged.
  rt.setSize({1000, 60});
  EXPECT_EQ(rt.size(), (Vec2{1000, 60}));
  EXPECT_EQ(rt.sizeDelta, (Vec2{-280, 60}));
}

/// A chain of stretched rectangles, each 10 units inside its parent on every side.
class UiPlacementChainTest : public UiPlacementTest {
 public:
  // The base SetUp must run first, since it creates the canvas the chain hangs from. Twelve insets
  // of 10 leave the deepest rectangle at (120, 120) with 1280 - 240 = 1040 by 720 - 240 = 480.
  void SetUp() override {
    UiPlacementTest::SetUp();
    GameObject* parent = &canvas->gameObject();
    for (int i = 0; i < 12; ++i) {
      auto& rt = child(parent);
      rt.anchorMin = {0, 0};
      rt.anchorMax = {1, 1};
      rt.sizeDelta = {-20, -20};
      chain.push_back(&rt);
      parent = &rt.gameObject();
    }
  }
  UiPlacement& deepest() { return *chain.back(); }
  std::vector<UiPlacement*> chain;
};

TEST_F(UiPlacementChainTest, AChangeAnywhereAboveReachesTheDeepestRectangle) {
  EXPECT_EQ(deepest().worldRect(), (UiRect{120, 120, 1040, 480}));
  struct Case {
    const char* what;
    std::function<void(UiPlacementChainTest&)> change;
    UiRect expected;
  };
  // The changes add up, so the order of the rows matters. After the first, chain[4] is 1080 wide;
  // halving the anchors of chain[5] makes that one 540 - 20 = 520, and six more insets leave 400.
  // In the last row the deepest rectangle skips one level and so gains 20 each way.
  const std::vector<Case> cases = {
      {"a field of the top rectangle, written directly",
       [](UiPlacementChainTest& t) {
         t.chain[0]->sizeDelta = {-120, -20};
       },
       {170, 120, 940, 480}},
      {"a field in the middle",
       [](UiPlacementChainTest& t) {
         t.chain[5]->anchorMax = {0.5f, 1};
       },
       {170, 120, 400, 480}},
      {"a move of the Transform halfway up",
       [](UiPlacementChainTest& t) {
         t.chain[3]->transform().setLocalPosition({10, 0});
       },
       {180, 120, 400, 480}},
      {"the logical screen",
       [](UiPlacementChainTest&) { Screen::setLogicalSize(1920, 1080); },
       {180, 120, 720, 840}},
      {"the deepest one taken out of the chain",
       [](UiPlacementChainTest& t) { t.deepest().gameObject().setParent(&t.chain[9]->gameObject(), false); },
       {170, 110, 740, 860}},
  };
  for (const auto& c : cases) {
    // The change is made before the pass opens, and the pass ends with each round, so nothing
    // settled in one case is carried into the next.
    c.change(*this);
    // The same answer inside a walk, where settled parents are reused.
    UiPlacement::LayoutPass pass;
    // The results are dropped on purpose: asking from the top down settles each parent before its
    // child, so the check below runs against reused values.
    for (auto* rt : chain) rt->worldRect();
    EXPECT_EQ(deepest().worldRect(), c.expected) << c.what;
  }
}

TEST_F(UiPlacementChainTest, FieldsSetInsideAWalkAreSeenByRectanglesVisitedBefore) {
  // A scroll list places its items while it is being drawn: fields, then the position.
  UiPlacement::LayoutPass pass;
  // This first question makes the pass settle the whole chain, without which the later change
  // would have no earlier answer to replace.
  EXPECT_EQ(deepest().size(), (Vec2{1040, 480}));
  chain[10]->anchorMax = {0.5f, 1};
  chain[10]->setAnchoredPosition({0, 0});
  // chain[9] is 1080 wide, so its half-anchored child is 540 - 20 = 520 and the deepest one 500.
  EXPECT_EQ(deepest().size(), (Vec2{500, 480}));
}

}  // namespace
