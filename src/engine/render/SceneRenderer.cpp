// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

// Turns a scene into draw calls on the backend. collectScene() walks the object tree into lists of
// cameras, world items and screen items; draw() sorts them, draws the world once per camera and
// then the screen items once on top. renderChanged() first builds a key from the collected lists
// and leaves the frame out when it equals the last one and the backend still has the picture. The
// lists hold plain pointers into the scene and are refilled by each walk, so they must not be used
// after the call that filled them.
PixelRect snapToPixels(float left, float top, float right, float bottom) {
  // Rounding edges instead of sizes keeps neighbours joined: 0 to 10.4 and 10.4 to 20.8 become 0
  // to 10 and 10 to 21, with no gap.
  float l = std::round(left), t = std::round(top), r = std::round(right), b = std::round(bottom);
  return {l, t, r - l, b - t};
}

SpriteDraw worldSpriteDraw(const WorldView& view, const Sprite& sprite, Vec2 position, Vec2 size,
                           float rotation, bool flipX, bool flipY, float extraAngle, Color color,
                           bool silhouette) {
  // Mirroring moves the pivot within the rectangle: 0.25 from the left becomes 0.75, so the same
  // point of the picture stays on `position`.
  float px = flipX ? 1.0f - sprite.pivot.x : sprite.pivot.x;
  float py = flipY ? 1.0f - sprite.pivot.y : sprite.pivot.y;
  Vec2 a = view.toWindow(Vec2{position.x - px * size.x, position.y + (1.0f - py) * size.y});
  Vec2 b = view.toWindow(Vec2{position.x + (1.0f - px) * size.x, position.y - py * size.y});
  SpriteDraw d = SpriteDraw::of(sprite, color);
  d.flipX = flipX;
  d.flipY = flipY;
  d.silhouette = silhouette;
  d.angle = extraAngle - rotation;  // world turns counter-clockwise, the screen clockwise
  // Any angle other than exactly 0, even a full turn, keeps the unrounded edges.
  d.dest = d.angle == 0.0f ? snapToPixels(a.x, a.y, b.x, b.y) : PixelRect{a.x, a.y, b.x - a.x, b.y - a.y};
  Vec2 pivotWindow = view.toWindow(position);
  // Measured from the final dest, after any rounding, so the rotation centre stays at the window
  // position of `position`.
  d.center = {pivotWindow.x - d.dest.x, pivotWindow.y - d.dest.y};
  return d;
}

// Needs context.view, so it is for the world pass only: screen drawables get a null view.
void drawWorldSprite(const DrawContext& context, const Sprite& sprite, Vec2 position, Vec2 size,
                     float rotation, bool flipX, bool flipY, float extraAngle, Color color, bool silhouette) {
  context.backend.drawSprite(worldSpriteDraw(*context.view, sprite, position, size, rotation, flipX, flipY,
                                             extraAngle, color, silhouette));
}

namespace {

// The sort keys are copied while collecting, so sorting need not ask the drawables; `sequence` is
// the place in the tree walk and breaks ties.
struct Item {
  int layer;
  int order;
  float y;
  int sequence;
  Drawable* what;
};

}  // namespace

struct SceneRenderer::Collected {
  std::vector<Camera*> cameras;
  std::vector<Item> world;
  std::vector<Item> screen;
};

// Visits the components in place (no lists made per object): collecting only reads.
void SceneRenderer::collect(GameObject& o, Collected& out, int& sequence) {
  // Returning here leaves out the whole branch, children included.
  if (!o.activeSelf()) return;
  o.forEachComponent<Camera>([&](Camera& c) {
    if (c.enabled()) out.cameras.push_back(&c);
  });
  auto add = [&](Drawable& d) {
    if (!d.wantsDraw()) return;
    auto& list = d.drawSpace() == Drawable::Space::Screen ? out.screen : out.world;
    list.push_back(
        {static_cast<int>(d.drawLayer()), d.drawOrder(), o.transform().position().y, sequence++, &d});
  };
  Drawable* subtree = nullptr;
  o.forEachComponent<Drawable>([&](Drawable& d) {
    if (!subtree && d.drawsSubtree()) subtree = &d;
  });
  // The first drawable that draws its subtree stands for this object and all below it. Other
  // drawables here and the children, cameras among them, are not collected, even when that
  // drawable itself does not want to draw.
  if (subtree) {
    add(*subtree);
    return;
  }
  o.forEachComponent<Drawable>(add);
  for (auto& child : o.children()) collect(*child, out, sequence);
}

SceneRenderer::SceneRenderer(RenderBackend& backend)
    : backend_(backend), collected_(std::make_unique<Collected>()) {}

// Defined here because unique_ptr needs the complete Collected to delete it.
SceneRenderer::~SceneRenderer() = default;

SceneRenderer::Collected& SceneRenderer::collectScene(Scene& scene) {
  // Kept between frames: a frame's lists cost no allocation.
  Collected& c = *collected_;
  c.cameras.clear();
  c.world.clear();
  c.screen.clear();
  int sequence = 0;
  for (auto& root : scene.roots()) collect(*root, c, sequence);
  return c;
}

void SceneRenderer::render(Scene& scene) {
  // This picture has no key, so the next renderChanged() must draw.
  keyed_ = false;
  draw(collectScene(scene));
}

bool SceneRenderer::renderChanged(Scene& scene) {
  Collected& c = collectScene(scene);
  key_.clear();
  // Has to run before draw() sorts the lists: the key then follows tree order, so swapping two
  // siblings that tie in every other respect still changes it.
  const bool known = keyOf(c, key_);
  if (known && keyed_ && key_ == lastKey_ && backend_.keepsPicture()) return false;
  // Swapping keeps both buffers for reuse. A half-built key may land in lastKey_, but keyed_ is
  // then false and it is not compared.
  lastKey_.swap(key_);
  keyed_ = known;
  draw(c);
  return true;
}

bool SceneRenderer::keyOf(const Collected& c, DrawKey& key) const {
  auto [w, h] = backend_.outputSize();
  key.add(w);
  key.add(h);
  key.add(integerScale);
  key.add(noCameraColor);
  std::uint32_t seen = 0;
  for (const Camera* camera : c.cameras) {
    key.add(camera);
    key.add(camera->depth);
    key.add(camera->transform().position());
    key.add(camera->halfExtents());
    key.add(camera->pixelsPerUnit());
    key.add(camera->clearBackground);
    key.add(camera->backgroundColor);
    key.add(static_cast<std::uint64_t>(camera->cullingMask));
    seen |= camera->cullingMask;
  }
  for (const auto* list : {&c.world, &c.screen})
    for (const Item& item : *list) {
      key.add(item.what);
      key.add(item.layer);
      key.add(item.order);
      key.add(item.y);
      const int layer = item.what->gameObject().layer;
      key.add(layer);
      // A world drawable no camera sees is not drawn: its state does not matter (and
      // what it would settle, drawing would not settle either).
      if (list == &c.world && !(seen & (1u << (layer & 31)))) continue;
      // One drawable that cannot describe itself makes the whole frame unknown, and so drawn.
      if (!item.what->addDrawKey(key)) return false;
    }
  return true;
}

void SceneRenderer::draw(Collected& c) {
  stats_ = {};
  backend_.beginFrame();
  auto [w, h] = backend_.outputSize();
  letterbox_ = Letterbox::fit(w, h, Screen::width(), Screen::height(), integerScale);

  // Cameras of equal depth keep their tree order.
  std::stable_sort(c.cameras.begin(), c.cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // `sequence` differs for each item, so the order is total and a plain sort gives the same result
  // every frame.
  std::sort(c.world.begin(), c.world.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.y != b.y) return a.y > b.y;  // lower is nearer: drawn later
    return a.sequence < b.sequence;
  });
  std::stable_sort(c.screen.begin(), c.screen.end(),
                   [](const Item& a, const Item& b) { return a.order < b.order; });

  // Keeps drawing that reaches past the logical area off the bars.
  backend_.setClip(letterbox_.viewport);
  if (c.cameras.empty()) backend_.fillRect(letterbox_.viewport, noCameraColor);

  for (Camera* camera : c.cameras) {
    ++stats_.cameras;
    Vec2 half = camera->halfExtents();
    WorldView view;
    view.centre = camera->transform().position();
    view.viewport = letterbox_.viewport;
    // World units to logical pixels to window pixels: 100 pixels per unit at a letterbox scale of
    // 1.5 gives 150.
    view.scale = camera->pixelsPerUnit() * letterbox_.scale;
    view.lo = view.centre - half;
    view.hi = view.centre + half;
    // All cameras share one viewport, so a later camera that clears covers what earlier ones drew.
    if (camera->clearBackground) backend_.fillRect(view.viewport, camera->backgroundColor);
    DrawContext context{backend_, letterbox_, &view, stats_};
    for (const Item& item : c.world) {
      // Masking with 31 keeps the shift inside 32 bits; keyOf() tests layers the same way and must
      // stay in step.
      if (!(camera->cullingMask & (1u << (item.what->gameObject().layer & 31)))) continue;
      item.what->draw(context);
    }
  }

  DrawContext screen{backend_, letterbox_, nullptr, stats_};
  for (const Item& item : c.screen) item.what->draw(screen);
  backend_.setClip(std::nullopt);
}

// Uses the letterbox of the last drawn frame and leaves keyed_ alone, so callers of
// renderChanged() need forgetPicture() when the overlay changes or goes away.
void SceneRenderer::drawOverlay(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  float px = 18.0f * letterbox_.scale;
  float lineHeight = px * 1.2f;
  float width = 0.0f;
  for (auto& l : lines) width = std::max(width, backend_.measureText(l, px, false).x);
  // Along the bottom edge: the top is where the game's counters and labels are.
  const float height = lineHeight * static_cast<float>(lines.size()) + px / 2;
  // The text has margins of px / 2 at the sides and px / 4 above and below: two lines at px = 20
  // take 2 * 24 + 10 = 58 pixels.
  PixelRect band{letterbox_.viewport.x, letterbox_.viewport.y + letterbox_.viewport.h - height, width + px,
                 height};
  backend_.setClip(letterbox_.viewport);
  backend_.fillRect(band, {0.0f, 0.0f, 0.0f, 0.6f});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TextDraw t;
    t.text = lines[i];
    t.pixelSize = px;
    t.color = {1.0f, 1.0f, 0.6f, 1.0f};
    t.rect = {band.x + px / 2, band.y + px / 4 + lineHeight * i, width, lineHeight};
    t.alignment = TextAlignment::MiddleLeft;
    backend_.drawText(t);
  }
  backend_.setClip(std::nullopt);
}

}  // namespace engine
