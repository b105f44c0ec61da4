// SPDX-License-Identifier: GPL-3.0-or-later
// What the scene renderer asks a backend to draw: order, placement, mirroring,
// the flat-colour material, tile maps with their flips, and UI over the world.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"
#include "support/EmptyScene.h"

namespace {
using namespace engine;

/// Records every call instead of drawing.
class RecordingBackend : public HeadlessBackend {
 public:
  // One recorded request. Only the member that fits its kind, sprite or text, is filled; rect is
  // set for all three kinds, so placement can be checked the same way.
  struct Call {
    std::string kind;  // "sprite", "text", "rect"
    std::string name;
    SpriteDraw sprite;
    TextDraw text;
    PixelRect rect;
    std::optional<PixelRect> clip;
  };
  // Calls hold the latest frame only, and the clip of the last frame does not leak into this one.
  // The count in begun is never reset, so tests compare it before and after.
  void beginFrame() override {
    calls.clear();
    clip.reset();
    ++begun;
  }
  bool keepsPicture() const override { return keeps; }
  void drawSprite(const SpriteDraw& d) override {
    // The clip is copied as it stands at this moment, so a later setClip does not alter what was
    // recorded.
    calls.push_back({"sprite", d.sprite->name, d, {}, d.dest, clip});
  }
  // A text is filed under its own words, which is how find("Score 100") reaches a label.
  void drawText(const TextDraw& d) override { calls.push_back({"text", d.text, {}, d, d.rect, clip}); }
  void fillRect(const PixelRect& r, Color) override { calls.push_back({"rect", "", {}, {}, r, clip}); }
  void setClip(const std::optional<PixelRect>& r) override { clip = r; }
  std::vector<std::string> spriteNames() const {
    std::vector<std::string> out;
    for (auto& c : calls)
      if (c.kind == "sprite") out.push_back(c.name);
    return out;
  }
  // Gives the earliest call of that name, or null. The pointer goes into the calls vector, so the
  // next beginFrame makes it stale: look the name up again after each render.
  const Call* find(const std::string& name) const {
    for (auto& c : calls)
      if (c.name == name) return &c;
    return nullptr;
  }
  std::vector<Call> calls;
  std::optional<PixelRect> clip;
  /// Frames begun, and whether the output keeps the last one (a window's does).
  int begun = 0;
  bool keeps = false;
};

// With 16 pixels per unit the default 16 x 16 picture is exactly one world unit wide and high,
// which the expected rectangles below rely on.
std::shared_ptr<Sprite> sprite(const std::string& name, int w = 16, int h = 16) {
  auto img = std::make_shared<Image>(w, h, 0xFFFFFFFFu);
  return Sprite::fromImage(img, 16.0f, name);
}

class SceneRendererTest : public ::testing::Test {
 protected:
  // The scene manager, frame loop and screen are reached through static calls and shared by all
  // tests, so they are put back to a known state before the empty scene is loaded and the camera
  // added.
  void SetUp() override {
    SceneManager::reset();
    FrameLoop::reset();
    Screen::setLogicalSize(1280, 720);
    test_support::loadEmptyScene("R");
    auto& cam = scene().createObject("Camera");
    camera = &cam.addComponent<Camera>();
    camera->orthographicSize = 7.2f;  // 720 / 14.4 = 50 logical units per world unit
  }
  void TearDown() override { SceneManager::reset(); }
  Scene& scene() { return SceneManager::activeScene(); }

  // Makes an object holding one sprite that bears the object's name, so a test can find its draw
  // by that name. The returned reference lets the test change the sprite before rendering.
  SpriteRenderer& put(const std::string& name, Vec2 at, SortingLayer layer = SortingLayer::Default,
                      int order = 0) {
    auto& o = scene().createObject(name);
    o.transform().setPosition(at);
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = sprite(name);
    r.sortingLayer = layer;
    r.sortingOrder = order;
    return r;
  }
  void render() { renderer.render(scene()); }

  // Declared before the renderer, which is built from it: members are initialised in the order of
  // declaration and destroyed in reverse.
  RecordingBackend backend;
  SceneRenderer renderer{backend};
  // Not owned: the camera belongs to its object in the scene, and the pointer is stale once that
  // object is destroyed.
  Camera* camera = nullptr;
};

// The sprites are created out of their expected order, so creation order cannot pass the test.
// "order-2" stands highest, at y = 3, yet comes after "low", because the order within a layer
// counts before height.
TEST_F(SceneRendererTest, SpritesSortByLayerThenOrderThenLowerYInFront) {
  put("front-layer", {0, 0}, SortingLayer::Effects);
  put("ground", {0, 0}, SortingLayer::Ground);
  put("order-2", {0, 3}, SortingLayer::Default, 2);
  put("high", {0, 2});
  put("low", {0, -2});
  render();
  EXPECT_EQ(backend.spriteNames(),
            (std::vector<std::string>{"ground", "high", "low", "order-2", "front-layer"}));
}

TEST_F(SceneRendererTest, ASpriteAtTheCameraIsCentredAtOnePixelPerUnitScale) {
  camera->transform().setPosition({10, 5});
  put("centre", {10, 5});
  put("right", {12, 5});
  render();
  // A 16-pixel sprite at 16 pixels per unit is one world unit: 50 logical units.
  const auto* c = backend.find("centre");
  ASSERT_NE(c, nullptr);
  // The camera's own position lands on the screen centre, (640, 360). Half of the 50-unit sprite
  // is taken off each way: 640 - 25 = 615 and 360 - 25 = 335.
  EXPECT_EQ(c->rect, (PixelRect{615, 335, 50, 50}));
  // Two world units to the right are 2 * 50 = 100 logical units, so 615 becomes 715.
  EXPECT_EQ(backend.find("right")->rect.x, 715);
}

TEST_F(SceneRendererTest, MirroringAndTheSilhouetteReachTheBackend) {
  auto& flipped = put("flipped", {0, 0});
  flipped.flipX = true;
  auto& negative = put("negative", {1, 0});
  negative.gameObject().transform().setLocalScale({-1, 1});
  negative.flipY = true;
  auto& flash = put("flash", {2, 0});
  flash.silhouette = true;
  flash.color = {1, 0, 0, 0.5f};
  render();
  EXPECT_TRUE(backend.find("flipped")->sprite.flipX);
  EXPECT_TRUE(backend.find("negative")->sprite.flipX);  // a negative scale mirrors too
  EXPECT_TRUE(backend.find("negative")->sprite.flipY);
  EXPECT_TRUE(backend.find("flash")->sprite.silhouette);
  EXPECT_EQ(backend.find("flash")->sprite.color, (Color{1, 0, 0, 0.5f}));
  EXPECT_FALSE(backend.find("flipped")->sprite.silhouette);
}

TEST_F(SceneRendererTest, HiddenAndFarAwaySpritesAreNotDrawn) {
  put("inactive", {0, 0}).gameObject().setActive(false);
  put("disabled", {0, 0}).setEnabled(false);
  // 100 world units are 5000 logical units from the centre, far past the half width of 640.
  put("far", {100, 0});
  put("seen", {0, 0});
  auto& masked = put("masked", {0, 0});
  masked.gameObject().layer = 3;
  // Clears bit 3 alone, so the camera still sees the other layers and leaves out the object put on
  // layer 3 above.
  camera->cullingMask = ~(1u << 3);
  render();
  EXPECT_EQ(backend.spriteNames(), (std::vector<std::string>{"seen"}));
  // Only "far" counts as culled. The inactive, disabled and masked sprites are passed over without
  // being counted.
  EXPECT_EQ(renderer.stats().culled, 1);
}

TEST_F(SceneRendererTest, TileMapsDrawEachCellWithItsFlips) {
  auto& grid = scene().createObject("Walls");
  auto& map = grid.addComponent<Tilemap>();
  grid.addComponent<TilemapRenderer>().sortingLayer = SortingLayer::Ground;
  auto tile = std::make_shared<Tile>("wall");
  tile->sprite = sprite("wall");
  map.setTile({0, 0, 0}, tile);
  // The first flag mirrors left to right; the third, used for the next cell, swaps the picture's
  // axes.
  map.setTile({1, 0, 0}, tile, TileFlags{true, false, false, false});
  map.setTile({2, 0, 0}, tile, TileFlags{false, false, true, false});
  put("hero", {0.5f, 0.5f});
  render();
  // These pointers go into the backend's calls, which is fine as long as nothing renders again
  // before the checks. The indices below also rely on the cells being drawn from left to right.
  std::vector<const RecordingBackend::Call*> tiles;
  for (auto& c : backend.calls)
    if (c.name == "wall") tiles.push_back(&c);
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(backend.spriteNames().back(), "hero");  // ground layer first
  // Cell (0,0) spans world (0,0)-(1,1): its centre is half a unit right of and above the camera.
  EXPECT_EQ(tiles[0]->rect, (PixelRect{640, 310, 50, 50}));
  // The next cell starts one world unit further right: 640 + 50 = 690.
  EXPECT_EQ(tiles[1]->rect.x, 690);
  EXPECT_TRUE(tiles[1]->sprite.flipX);
  // Swapping the picture's axes is a vertical mirror turned a quarter clockwise.
  EXPECT_EQ(tiles[2]->sprite.angle, 90.0f);
  EXPECT_TRUE(tiles[2]->sprite.flipY);
  EXPECT_FALSE(tiles[2]->sprite.flipX);
}

TEST_F(SceneRendererTest, ATileMapKeptBetweenFramesFollowsItsCellsPlaceColourAndTheView) {
  // A map drawn as in the last frame hands over the same draws; each change shows at once.
  auto& grid = scene().createObject("Floor");
  auto& map = grid.addComponent<Tilemap>();
  auto& tiles = grid.addComponent<TilemapRenderer>();
  auto floor = std::make_shared<Tile>("floor");
  floor->sprite = sprite("floor");
  map.setTile({0, 0, 0}, floor);
  // Renders a frame and returns the name and place of each sprite in drawing order, so two frames
  // can be compared as a whole.
  auto drawn = [&] {
    render();
    std::vector<std::pair<std::string, PixelRect>> out;
    for (auto& c : backend.calls)
      if (c.kind == "sprite") out.push_back({c.name, c.rect});
    return out;
  };
  const auto first = drawn();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(drawn(), first) << "nothing changed";
  struct Step {
    const char* what;
    std::function<void()> change;
    std::function<void(const RecordingBackend&)> check;
  };
  auto stone = std::make_shared<Tile>("stone");
  stone->sprite = sprite("stone");
  // The steps run on one scene and add up. The floor tile starts at x = 640; moving the map by 2
  // units gives 740, and moving the camera by 1 then takes off 50 and gives 690.
  const std::vector<Step> steps = {
      {"a tile was added",
       [&] {
         map.setTile({1, 0, 0}, stone);
       },
       [](const RecordingBackend& b) {
         EXPECT_EQ(b.spriteNames(), (std::vector<std::string>{"floor", "stone"}));
       }},
      {"the map moved",
       [&] {
         grid.transform().setPosition({2, 0});
       },
       [](const RecordingBackend& b) { EXPECT_EQ(b.find("floor")->rect.x, 740); }},
      {"the camera moved",
       [&] {
         camera->transform().setPosition({1, 0});
       },
       [](const RecordingBackend& b) { EXPECT_EQ(b.find("floor")->rect.x, 690); }},
      {"the map was tinted",
       [&] {
         tiles.color = {1, 0, 0, 1};
       },
       [](const RecordingBackend& b) { EXPECT_EQ(b.find("floor")->sprite.color.g, 0.0f); }},
      {"a tile was removed",
       [&] {
         map.removeTile({0, 0, 0});
       },
       [](const RecordingBackend& b) { EXPECT_EQ(b.spriteNames(), (std::vector<std::string>{"stone"})); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // The frame right after the change must show it; the second render, with nothing changed
    // since, must hand over the same result from what was kept.
    render();
    step.check(backend);
    render();  // and again, kept
    step.check(backend);
  }
}

TEST_F(SceneRendererTest, ScreenCanvasesDrawOverTheWorldInSortingOrder) {
  // The highest order used here, in the Effects layer, still has to end up under both screen
  // canvases.
  put("world", {0, 0}, SortingLayer::Effects, 100);
  // The canvas that belongs on top is created first, so the order of creation would give the wrong
  // answer.
  Canvas& top = Canvas::create(scene(), "Top");
  top.sortingOrder = 5;
  Canvas& bottom = Canvas::create(scene(), "Bottom");
  // The image becomes a child of the canvas object. Its placement sets only the size, and the
  // default position leaves it centred on the screen.
  auto addImage = [&](Canvas& c, const std::string& name) {
    auto& o = scene().createObject(name, &c.gameObject());
    o.addComponent<UiPlacement>().sizeDelta = {100, 50};
    o.addComponent<UiImage>().sprite = sprite(name);
  };
  addImage(top, "top-ui");
  addImage(bottom, "bottom-ui");
  render();
  EXPECT_EQ(backend.spriteNames(), (std::vector<std::string>{"world", "bottom-ui", "top-ui"}));
  // A 100 x 50 box centred on the screen.
  EXPECT_EQ(backend.find("top-ui")->rect, (PixelRect{590, 335, 100, 50}));
}

TEST_F(SceneRendererTest, AWorldCanvasDrawsAmongTheSpritesWhereItStands) {
  put("behind", {0, 0}, SortingLayer::Default);
  put("in-front", {0, 0}, SortingLayer::Effects);
  Canvas& sign = Canvas::create(scene(), "Sign", CanvasRenderMode::WorldSpace);
  // In world space the canvas sorts by its layer along with the sprites: Objects comes after
  // Default and before Effects, hence "behind", "board", "in-front".
  sign.sortingLayer = SortingLayer::Objects;
  auto& signObject = sign.gameObject();
  signObject.transform().setPosition({2, 1});
  signObject.transform().setLocalScale({0.01f, 0.01f});  // 100 canvas units per world unit
  signObject.getComponent<UiPlacement>()->sizeDelta = {200, 100};
  signObject.addComponent<UiImage>().sprite = sprite("board");
  render();
  EXPECT_EQ(backend.spriteNames(), (std::vector<std::string>{"behind", "board", "in-front"}));
  // 2 x 1 world units centred on (2, 1): 100 x 50 pixels around (740, 310).
  EXPECT_EQ(backend.find("board")->rect, (PixelRect{690, 285, 100, 50}));
}

TEST_F(SceneRendererTest, LabelsScaleWithTheWindowAndImagesFillPartly) {
  // Twice the logical 1280 x 720 both ways, so the scale is 2 and a font size of 30 reaches the
  // backend as 60 pixels.
  backend.resize(2560, 1440);
  Canvas& c = Canvas::create(scene(), "Canvas");
  auto& o = scene().createObject("Score", &c.gameObject());
  auto& rt = o.addComponent<UiPlacement>();
  rt.sizeDelta = {200, 40};
  auto& label = o.addComponent<Label>();
  label.text = "Score 100";
  label.fontSize = 30;
  auto& bar = scene().createObject("Bar", &c.gameObject());
  bar.addComponent<UiPlacement>().sizeDelta = {200, 20};
  auto& fill = bar.addComponent<UiImage>();
  // A picture 20 pixels wide makes the quarter fill a whole number of source columns: 20 * 0.25 =
  // 5.
  fill.sprite = sprite("bar", 20, 2);
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillAmount = 0.25f;
  render();
  const auto* text = backend.find("Score 100");
  ASSERT_NE(text, nullptr);
  EXPECT_FLOAT_EQ(text->text.pixelSize, 60.0f);
  const auto* b = backend.find("bar");
  EXPECT_EQ(b->rect.w, 100.0f);  // a quarter of 200 units at scale 2
  // The source is cut along with the destination. Were only the destination narrowed, the whole
  // picture would be squeezed into the filled part.
  EXPECT_EQ(b->sprite.srcW, 5);
}

TEST_F(SceneRendererTest, ScrollListsClipTheirItems) {
  Canvas& c = Canvas::create(scene(), "Canvas");
  auto& listObject = scene().createObject("List", &c.gameObject());
  listObject.addComponent<UiPlacement>().sizeDelta = {300, 100};
  auto& list = listObject.addComponent<ScrollList>();
  // Five items of 40 units need more height than the list's 100, so there is something to scroll
  // and maxScroll is above zero.
  for (int i = 0; i < 5; ++i) {
    auto& item = scene().createObject("Item" + std::to_string(i), list.content());
    item.addComponent<UiPlacement>().sizeDelta = {0, 40};
    item.addComponent<Label>().text = "item " + std::to_string(i);
  }
  render();
  const auto* first = backend.find("item 0");
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->clip.has_value());
  // The clip is the list's own box, 300 x 100 centred on (640, 360): 640 - 150 = 490 and 360 - 50
  // = 310.
  EXPECT_EQ(*first->clip, (PixelRect{490, 310, 300, 100}));
  EXPECT_GT(list.maxScroll(), 0.0f);
}

TEST_F(SceneRendererTest, TheHeadlessBackendWalksAFrameLoopScene) {
  HeadlessBackend headless;
  SceneRenderer r(headless);
  FrameLoop::setRenderer([&](Scene& s) { r.render(s); });
  put("a", {0, 0});
  Canvas& canvas = Canvas::create(scene(), "Canvas");
  auto& label = scene().createObject("L", &canvas.gameObject());
  label.addComponent<UiPlacement>();
  label.addComponent<Label>().text = "hello";
  for (int i = 0; i < 3; ++i) FrameLoop::runFrame(1.0f / 60.0f);
  // The lambda holds a reference to the local renderer, so it is taken out of the frame loop
  // before that renderer goes out of scope.
  FrameLoop::setRenderer(nullptr);
  EXPECT_EQ(headless.frames(), 3);
  // One sprite and one label in each of three frames; the counters add up over frames, unlike the
  // calls of the recording backend.
  EXPECT_EQ(headless.spritesDrawn(), 3);
  EXPECT_EQ(headless.textsDrawn(), 3);
}

TEST_F(SceneRendererTest, CameraConvertsBetweenScreenAndWorld) {
  camera->transform().setPosition({3, -2});
  Vec2 world{4.5f, 1.0f};
  Vec2 screen = camera->worldToScreenPoint(world);
  EXPECT_FLOAT_EQ(screen.x, 640 + 1.5f * 50);
  // Screen points have y going up: three world units above the camera add 150 to 360. The
  // rectangles given to the backend count y downwards instead.
  EXPECT_FLOAT_EQ(screen.y, 360 + 3.0f * 50);
  Vec2 back = camera->screenToWorldPoint(screen);
  EXPECT_FLOAT_EQ(back.x, world.x);
  EXPECT_FLOAT_EQ(back.y, world.y);

  auto& tagged = scene().createObject("Tagged");
  tagged.tag = "MainCamera";
  auto& main = tagged.addComponent<Camera>();
  // The tag outweighs being found first. Once the tagged object is inactive, the look-up falls
  // back to the untagged camera.
  EXPECT_EQ(Camera::main(), &main);
  tagged.setActive(false);
  EXPECT_EQ(Camera::main(), camera);
}

TEST_F(SceneRendererTest, TheMainCameraFollowsEveryChangeBetweenTwoLookUps) {
  // Asked every frame, the answer must still follow each change that makes another one main.
  auto& other = scene().createObject("Other");
  auto& second = other.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera) << "the first one found";
  struct Step {
    const char* what;
    std::function<void()> change;
    std::function<Camera*()> expected;
  };
  // Filled in by the last step. The lambdas capture it by reference, and expected() is called only
  // after change(), so the pointer is set by the time it is used.
  GameObject* late = nullptr;
  // Each step starts from the state the one before left. After the step that destroys the first
  // camera's object, the fixture's camera pointer must not be used again, and the last two
  // expectations avoid it.
  const std::vector<Step> steps = {
      {"the second is tagged", [&] { other.tag = "MainCamera"; }, [&] { return &second; }},
      {"it is disabled", [&] { second.setEnabled(false); }, [&] { return camera; }},
      {"it is enabled again", [&] { second.setEnabled(true); }, [&] { return &second; }},
      {"its tag goes", [&] { other.tag = "Untagged"; }, [&] { return camera; }},
      {"the first one's object goes",
       [&] {
         scene().destroy(camera->gameObject());
         // A frame is run after destroy, so the look-up that follows is made with the object gone.
         FrameLoop::runFrame(0.02f);
       },
       [&] { return &second; }},
      {"a tagged camera comes",
       [&] {
         late = &scene().createObject("Late");
         late->tag = "MainCamera";
         late->addComponent<Camera>();
       },
       [&] { return late->getComponent<Camera>(); }},
  };
  for (const auto& step : steps) {
    step.change();
    EXPECT_EQ(Camera::main(), step.expected()) << step.what;
  }
}

/// Draws every frame, telling nothing of what it would draw.
class Scribble : public ComponentOf<Scribble, Drawable> {
 public:
  SortingLayer drawLayer() const override { return SortingLayer::Default; }
  int drawOrder() const override { return 0; }
  // Draws straight to the backend and offers no description of its picture, so the renderer has
  // nothing to compare with the last frame and has to draw again.
  void draw(DrawContext& context) override { context.backend.fillRect({0, 0, 4, 4}, Color::white()); }
};

TEST_F(SceneRendererTest, AFrameIsDrawnOnlyWhenSomethingVisibleChanged) {
  // Skipping a frame is right only if the output still shows the last one, so the test plays a
  // window that keeps its picture.
  backend.keeps = true;
  SpriteRenderer& hero = put("hero", {1, 0});
  auto& floor = scene().createObject("Floor");
  auto& map = floor.addComponent<Tilemap>();
  floor.addComponent<TilemapRenderer>();
  auto tile = std::make_shared<Tile>("floor");
  tile->sprite = sprite("floor");
  map.setTile({0, 0, 0}, tile);
  Canvas& canvas = Canvas::create(scene(), "Menu");
  auto& logoObject = scene().createObject("Logo", &canvas.gameObject());
  logoObject.addComponent<UiPlacement>().sizeDelta = {200, 100};
  auto& logo = logoObject.addComponent<UiImage>();
  logo.sprite = sprite("logo");
  auto& playObject = scene().createObject("Play", &canvas.gameObject());
  playObject.addComponent<UiPlacement>().sizeDelta = {200, 40};
  auto& play = playObject.addComponent<Label>();
  play.text = "Play";
  // Kept in a variable of its own because a later step raises its revision to stand for redrawn
  // pixels.
  auto pixels = std::make_shared<Image>(16, 16, 0xFFFFFFFFu);
  auto walk = Sprite::fromImage(pixels, 16.0f, "walk");
  GameObject* toast = nullptr;

  // Returns how many frames were begun by one call of renderChanged: 1 if it drew, 0 if it left
  // the picture alone.
  auto drawn = [&] {
    const int before = backend.begun;
    renderer.renderChanged(scene());
    return backend.begun - before;
  };
  ASSERT_EQ(drawn(), 1) << "the first frame";
  ASSERT_EQ(drawn(), 0) << "nothing changed";

  struct Step {
    const char* what;
    std::function<void()> change;
    bool shows;
  };
  // The steps build on each other and must stay in this order. Raising the revision shows only
  // because the step before gave the hero the sprite made from that image, and the toast can go
  // only once it has appeared.
  const std::vector<Step> steps = {
      {"a hero walked",
       [&] {
         hero.transform().setPosition({1.5f, 0});
       },
       true},
      {"its next animation frame", [&] { hero.sprite = walk; }, true},
      {"the picture under it was redrawn", [&] { ++pixels->revision; }, true},
      {"it was mirrored", [&] { hero.flipX = true; }, true},
      {"it flashed",
       [&] {
         hero.color = {1, 0.5f, 0.5f, 1};
       },
       true},
      {"it faded by less than a colour step",
       [&] {
         // A change of 0.0005 is about an eighth of one step of 1/255, too little to alter the
         // colour on screen, so no frame is due.
         hero.color = {1, 0.5005f, 0.5f, 1};
       },
       false},
      {"the logo's pulse stepped",
       [&] {
         logo.color = {1, 0.96f, 0.96f, 1};
       },
       true},
      {"the pulse went past full intensity",
       [&] {
         logo.color = {1, 1.0f, 1.0f, 1};
         // Draws the logo at full intensity first, so that the step measures only the move from
         // 1.0 to 1.05. Without this frame the change from 0.96 would show and the step would
         // fail.
         drawn();
         logo.color = {1, 1.05f, 1.05f, 1};
       },
       false},
      {"the pointer went over a button",
       [&] {
         play.tint = {0.8f, 0.8f, 0.8f, 1};
       },
       true},
      {"a key moved the selection",
       [&] {
         play.color = {1, 1, 0, 1};
       },
       true},
      {"a label's text changed", [&] { play.text = "Play!"; }, true},
      {"a toast appeared",
       [&] {
         toast = &scene().createObject("Toast", &canvas.gameObject());
         toast->addComponent<UiPlacement>().sizeDelta = {300, 40};
         toast->addComponent<Label>().text = "Saved";
       },
       true},
      {"the toast went", [&] { toast->setActive(false); }, true},
      {"the hero was switched off", [&] { hero.setEnabled(false); }, true},
      {"a tile was laid",
       [&] {
         map.setTile({1, 0, 0}, tile);
       },
       true},
      {"the camera moved",
       [&] {
         camera->transform().setPosition({0.5f, 0});
       },
       true},
      {"the window was resized", [&] { backend.resize(1920, 1080); }, true},
      {"the window lost its picture", [&] { backend.keeps = false; }, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // Every step is checked both ways: a visible change must cost exactly one frame, an invisible
    // one none.
    EXPECT_EQ(drawn(), step.shows ? 1 : 0);
    // Undoes the step that lost the picture; left at false, the next check would see another frame
    // drawn.
    backend.keeps = true;  // a window keeps what it was last given
    EXPECT_EQ(drawn(), 0) << "and the frame after, with nothing more changed";
  }
}

TEST_F(SceneRendererTest, WhatCannotTellItsPictureOrWasDrawnOverIsDrawnEveryFrame) {
  backend.keeps = true;
  put("hero", {0, 0});
  auto drawn = [&] {
    const int before = backend.begun;
    renderer.renderChanged(scene());
    return backend.begun - before;
  };
  // Draws the first frame, whose count is of no interest, so that the next call has a picture to
  // compare with.
  drawn();
  EXPECT_EQ(drawn(), 0);
  renderer.forgetPicture();  // an overlay went over the picture
  EXPECT_EQ(drawn(), 1);
  EXPECT_EQ(drawn(), 0);
  // A full render bypasses the comparison, so the next renderChanged cannot count on its
  // remembered picture and draws once more.
  renderer.render(scene());  // drawn another way
  EXPECT_EQ(drawn(), 1);
  auto& odd = scene().createObject("Odd");
  odd.addComponent<Scribble>();
  // The scene does not change between these calls. One drawable that cannot describe itself is
  // enough to have the whole frame drawn each time.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(drawn(), 1) << "frame " << i;
}

}  // namespace
