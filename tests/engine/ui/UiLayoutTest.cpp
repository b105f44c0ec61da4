// SPDX-License-Identifier: GPL-3.0-or-later
// The layout walk of runs that show nothing leaves every Transform where drawing the
// frame would have: the same scene is built twice, one copy drawn, one only laid out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPlacement.h"

namespace {
using namespace engine;

/// Lists whose items are placed only when their tree is drawn, in every kind of place:
/// a screen canvas, a world canvas a camera shows, one on a layer no camera shows, an
/// inactive branch and a disabled canvas.
void build(Scene& scene) {
  auto& cam = scene.createObject("Camera");
  cam.addComponent<Camera>().cullingMask = ~(1u << 5);
  auto list = [&](GameObject& parent, const std::string& name) {
    auto& o = scene.createObject(name, &parent);
    o.addComponent<UiPlacement>().sizeDelta = {300, 100};
    auto& l = o.addComponent<ScrollList>();
    for (int i = 0; i < 4; ++i) {
      auto& item = scene.createObject(name + " item " + std::to_string(i), l.content());
      item.addComponent<UiPlacement>().sizeDelta = {0, 30.0f + i};
    }
    return &o;
  };
  auto& screen = Canvas::create(scene, "Screen").gameObject();
  list(screen, "screen list");
  list(screen, "hidden list")->setActive(false);
  auto& world = Canvas::create(scene, "World", CanvasRenderMode::WorldSpace);
  world.gameObject().transform().setLocalScale({0.01f, 0.01f});
  list(world.gameObject(), "world list");
  auto& unseen = Canvas::create(scene, "Unseen", CanvasRenderMode::WorldSpace);
  unseen.gameObject().layer = 5;
  list(unseen.gameObject(), "unseen list");
  auto& off = Canvas::create(scene, "Off");
  off.setEnabled(false);
  list(off.gameObject(), "off list");
}

std::vector<std::pair<std::string, Vec2>> positions(Scene& scene) {
  std::vector<std::pair<std::string, Vec2>> out;
  scene.forEachObject([&](GameObject& o) { out.emplace_back(o.name, o.transform().localPosition()); });
  return out;
}

class UiLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::reset();
    Screen::setLogicalSize(1280, 720);
    SceneManager::registerBuilder("UI", build);
  }
  void TearDown() override { SceneManager::reset(); }
};

TEST_F(UiLayoutTest, LaysOutWhatDrawingWouldAndNothingElse) {
  SceneManager::loadSceneNow("UI");
  Scene& before = SceneManager::activeScene();
  auto untouched = positions(before);
  HeadlessBackend backend;
  SceneRenderer renderer(backend);
  renderer.render(before);
  auto drawn = positions(before);
  ASSERT_NE(drawn, untouched);  // drawing moved the items of the shown lists

  SceneManager::loadSceneNow("UI");
  Scene& after = SceneManager::activeScene();
  settleUiLayout(after);
  EXPECT_EQ(positions(after), drawn);
  // The lists no camera shows, and those switched off, kept their items where they were.
  auto* unseen = after.find("unseen list item 3");
  ASSERT_NE(unseen, nullptr);
  EXPECT_EQ(unseen->transform().localPosition(), Vec2{});
}

TEST_F(UiLayoutTest, ASettledTreeFollowsEveryChangeAsDrawingWould) {
  // Panels without a scroll list, settled frame after frame: after each change the walk
  // leaves every Transform where drawing the frame leaves it.
  SceneManager::registerBuilder("Panels", [](Scene& scene) {
    auto& canvas = Canvas::create(scene, "Screen").gameObject();
    auto& panel = scene.createObject("panel", &canvas);
    auto& rt = panel.addComponent<UiPlacement>();
    rt.sizeDelta = {400, 200};
    for (int i = 0; i < 3; ++i) {
      auto& child = scene.createObject("child " + std::to_string(i), &panel);
      auto& c = child.addComponent<UiPlacement>();
      c.setAnchor({0.25f * static_cast<float>(i + 1), 1.0f});
      c.sizeDelta = {20, 20};
    }
    scene.find("child 2")->setActive(false);
  });
  SceneManager::loadSceneNow("Panels");
  Scene& scene = SceneManager::activeScene();
  HeadlessBackend backend;
  SceneRenderer renderer(backend);
  settleUiLayout(scene);
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"the panel grew",
       [&] {
         scene.find("panel")->getComponent<UiPlacement>()->sizeDelta = {600, 300};
       }},
      {"a hidden child came back", [&] { scene.find("panel")->children()[2]->setActive(true); }},
      {"a child was added",
       [&] {
         auto& late = scene.createObject("late", scene.find("panel"));
         late.addComponent<UiPlacement>().setAnchor({1.0f, 0.0f});
       }},
      {"a child moved to another parent", [&] { scene.find("child 0")->setParent(scene.find("child 1")); }},
  };
  for (const auto& step : steps) {
    step.change();
    settleUiLayout(scene);
    const auto settled = positions(scene);
    renderer.render(scene);
    EXPECT_EQ(positions(scene), settled) << step.what;
  }
}

}  // namespace
