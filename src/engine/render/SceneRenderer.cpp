#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiImage.h"

namespace engine {

struct SceneRenderer::WorldView {
  Vec2 centre;
  /// Window pixels per world unit.
  float scale = 1.0f;
  PixelRect viewport;
  /// Visible world rectangle.
  Vec2 lo, hi;
  Vec2 toWindow(Vec2 w) const {
    return {viewport.x + viewport.w / 2 + (w.x - centre.x) * scale,
            viewport.y + viewport.h / 2 - (w.y - centre.y) * scale};
  }
  bool overlaps(Vec2 a, Vec2 b) const { return b.x >= lo.x && a.x <= hi.x && b.y >= lo.y && a.y <= hi.y; }
};

namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// Whole-pixel edges: neighbouring tiles share an edge exactly, with no seam.
PixelRect snap(float left, float top, float right, float bottom) {
  float l = std::round(left), t = std::round(top), r = std::round(right), b = std::round(bottom);
  return {l, t, r - l, b - t};
}

enum class ItemKind { Sprite, Tilemap, Canvas };
struct Item {
  int layer;
  int order;
  float y;
  int sequence;
  ItemKind kind;
  void* what;
};

struct Collected {
  std::vector<Camera*> cameras;
  std::vector<Item> world;
  std::vector<Canvas*> screenCanvases;
};

void collect(GameObject& o, Collected& out, int& sequence) {
  if (!o.activeSelf()) return;
  for (auto* c : o.getComponents<Camera>())
    if (c->enabled()) out.cameras.push_back(c);
  if (auto* canvas = o.getComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    // A canvas draws its whole tree itself.
    if (!canvas->enabled()) return;
    if (canvas->renderMode == CanvasRenderMode::ScreenSpace)
      out.screenCanvases.push_back(canvas);
    else
      out.world.push_back({static_cast<int>(canvas->sortingLayer), canvas->sortingOrder,
                           o.transform().position().y, sequence++, ItemKind::Canvas, canvas});
    return;
  }
  for (auto* r : o.getComponents<SpriteRenderer>())
    if (r->enabled() && r->sprite && r->sprite->image)
      out.world.push_back({static_cast<int>(r->sortingLayer), r->sortingOrder, o.transform().position().y,
                           sequence++, ItemKind::Sprite, r});
  for (auto* r : o.getComponents<TilemapRenderer>())
    if (r->enabled())
      out.world.push_back({static_cast<int>(r->sortingLayer), r->sortingOrder, o.transform().position().y,
                           sequence++, ItemKind::Tilemap, r});
  for (auto& child : o.children()) collect(*child, out, sequence);
}

/// Draws `sprite` with its pivot at `position` (world), `size` world units; `toWindow`
/// maps world points to window pixels.
template <class ToWindow>
void drawWorldSprite(RenderBackend& backend, const Sprite& sprite, Vec2 position, Vec2 size, float rotation,
                     bool flipX, bool flipY, float extraAngle, Color color, bool silhouette,
                     const ToWindow& toWindow) {
  float px = flipX ? 1.0f - sprite.pivot.x : sprite.pivot.x;
  float py = flipY ? 1.0f - sprite.pivot.y : sprite.pivot.y;
  Vec2 a = toWindow(Vec2{position.x - px * size.x, position.y + (1.0f - py) * size.y});
  Vec2 b = toWindow(Vec2{position.x + (1.0f - px) * size.x, position.y - py * size.y});
  SpriteDraw d;
  d.sprite = &sprite;
  d.srcX = sprite.x;
  d.srcY = sprite.y;
  d.srcW = sprite.w;
  d.srcH = sprite.h;
  d.flipX = flipX;
  d.flipY = flipY;
  d.color = color;
  d.silhouette = silhouette;
  d.angle = extraAngle - rotation;  // world turns counter-clockwise, the screen clockwise
  d.dest = d.angle == 0.0f ? snap(a.x, a.y, b.x, b.y) : PixelRect{a.x, a.y, b.x - a.x, b.y - a.y};
  Vec2 pivotWindow = toWindow(position);
  d.center = {pivotWindow.x - d.dest.x, pivotWindow.y - d.dest.y};
  backend.drawSprite(d);
}

}  // namespace

void SceneRenderer::render(Scene& scene) {
  RectTransform::LayoutPass layoutPass;  // each rectangle settles once per frame
  stats_ = {};
  backend_.beginFrame();
  auto [w, h] = backend_.outputSize();
  letterbox_ = Letterbox::fit(w, h, Screen::width(), Screen::height(), integerScale);

  Collected c;
  int sequence = 0;
  for (auto& root : std::vector<std::shared_ptr<GameObject>>(scene.roots())) collect(*root, c, sequence);
  std::stable_sort(c.cameras.begin(), c.cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  std::sort(c.world.begin(), c.world.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.y != b.y) return a.y > b.y;  // lower is nearer: drawn later
    return a.sequence < b.sequence;
  });

  backend_.setClip(letterbox_.viewport);
  if (c.cameras.empty()) backend_.fillRect(letterbox_.viewport, noCameraColor);

  for (Camera* camera : c.cameras) {
    ++stats_.cameras;
    Vec2 half = camera->halfExtents();
    WorldView view;
    view.centre = camera->transform().position();
    view.viewport = letterbox_.viewport;
    view.scale = camera->pixelsPerUnit() * letterbox_.scale;
    view.lo = view.centre - half;
    view.hi = view.centre + half;
    if (camera->clearBackground) backend_.fillRect(view.viewport, camera->backgroundColor);
    auto toWindow = [&view](Vec2 p) { return view.toWindow(p); };

    for (const Item& item : c.world) {
      if (item.kind == ItemKind::Sprite) {
        auto* r = static_cast<SpriteRenderer*>(item.what);
        auto& o = r->gameObject();
        if (!(camera->cullingMask & (1u << (o.layer & 31)))) continue;
        const Sprite& s = *r->sprite;
        Vec2 scale = o.transform().lossyScale();
        Vec2 size{s.w / s.pixelsPerUnit * std::fabs(scale.x) * r->drawScale.x,
                  s.h / s.pixelsPerUnit * std::fabs(scale.y) * r->drawScale.y};
        Vec2 pos = o.transform().position() + r->offset;
        float reach = std::max(size.x, size.y);
        if (!view.overlaps(pos - Vec2{reach, reach}, pos + Vec2{reach, reach})) {
          ++stats_.culled;
          continue;
        }
        bool fx = r->flipX != (scale.x < 0);
        bool fy = r->flipY != (scale.y < 0);
        drawWorldSprite(backend_, s, pos, size, o.transform().rotation(), fx, fy, 0.0f, r->color,
                        r->silhouette, toWindow);
        ++stats_.sprites;
      } else if (item.kind == ItemKind::Tilemap) {
        auto* r = static_cast<TilemapRenderer*>(item.what);
        auto& o = r->gameObject();
        if (!(camera->cullingMask & (1u << (o.layer & 31)))) continue;
        auto* map = o.getComponent<Tilemap>();
        if (!map) continue;
        BoundsInt bounds = map->cellBounds();
        if (bounds.empty()) continue;
        Vec2 scale = o.transform().lossyScale();
        float rotation = o.transform().rotation();
        // Only the cells in view are looked at (a turned map is drawn whole).
        int x0 = bounds.xMin(), x1 = bounds.xMax(), y0 = bounds.yMin(), y1 = bounds.yMax();
        if (rotation == 0.0f) {
          Vec3i a = map->worldToCell(view.lo - Vec2{1, 1});
          Vec3i b = map->worldToCell(view.hi + Vec2{1, 1});
          x0 = std::max(x0, std::min(a.x, b.x));
          x1 = std::min(x1, std::max(a.x, b.x) + 1);
          y0 = std::max(y0, std::min(a.y, b.y));
          y1 = std::min(y1, std::max(a.y, b.y) + 1);
        }
        for (int z = bounds.zMin(); z < bounds.zMax(); ++z)
          for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
              Vec3i cell{x, y, z};
              if (!map->hasTile(cell)) continue;
              TileData data = map->getTileData(cell);
              if (!data.sprite || !data.sprite->image) continue;
              const Sprite& s = *data.sprite;
              Vec2 size{s.w / s.pixelsPerUnit * std::fabs(scale.x),
                        s.h / s.pixelsPerUnit * std::fabs(scale.y)};
              Vec2 pos = map->getCellCenterWorld(cell);
              // Tiled's diagonal flip (swap of the picture's axes) is the picture mirrored
              // vertically, then turned a quarter clockwise; the flips applied after it
              // trade places when moved before the turn. The turn also swaps the footprint.
              bool fx = data.flags.flipX, fy = data.flags.flipY;
              float extra = 0.0f;
              if (data.flags.diagonal) {
                extra = 90.0f;
                bool sdlFlipX = fy;
                bool sdlFlipY = !fx;
                fx = sdlFlipX;
                fy = sdlFlipY;
              }
              if (scale.x < 0) fx = !fx;
              if (scale.y < 0) fy = !fy;
              drawWorldSprite(backend_, s, pos, size, rotation, fx, fy, extra, multiply(data.color, r->color),
                              false, toWindow);
              ++stats_.tiles;
            }
      } else {
        auto* canvas = static_cast<Canvas*>(item.what);
        if (!(camera->cullingMask & (1u << (canvas->gameObject().layer & 31)))) continue;
        drawUi(canvas->gameObject(), &view);
      }
    }
  }

  std::stable_sort(c.screenCanvases.begin(), c.screenCanvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : c.screenCanvases) drawUi(canvas->gameObject(), nullptr);
  backend_.setClip(std::nullopt);
}

void SceneRenderer::drawUi(GameObject& root, const WorldView* view) {
  struct Frame {
    GameObject* object;
    std::optional<PixelRect> clip;
  };
  float unitScale = view ? view->scale : letterbox_.scale;
  auto toWindowRect = [&](const UiRect& r) {
    Vec2 a = view ? view->toWindow({r.x, r.y + r.height}) : letterbox_.logicalToWindow({r.x, r.y + r.height});
    Vec2 b = view ? view->toWindow({r.x + r.width, r.y}) : letterbox_.logicalToWindow({r.x + r.width, r.y});
    return PixelRect{a.x, a.y, b.x - a.x, b.y - a.y};
  };
  auto intersect = [](const PixelRect& a, const PixelRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  };
  const PixelRect base = letterbox_.viewport;
  std::optional<PixelRect> current;

  std::function<void(GameObject&, std::optional<PixelRect>)> walk = [&](GameObject& o,
                                                                        std::optional<PixelRect> clip) {
    if (!o.activeSelf()) return;
    auto* rt = o.getComponent<RectTransform>();
    if (rt) {
      if (clip != current) {
        backend_.setClip(clip ? intersect(*clip, base) : base);
        current = clip;
      }
      PixelRect rect = toWindowRect(rt->worldRect());
      float lossy = std::fabs(o.transform().lossyScale().y);
      if (auto* image = o.getComponent<UiImage>(); image && image->enabled()) {
        Color color = image->drawColor();
        float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
        if (image->fillMethod == FillMethod::None) fill = 1.0f;
        if (color.a > 0.0f && fill > 0.0f) {
          ++stats_.uiElements;
          if (image->sprite && image->sprite->image) {
            const Sprite& s = *image->sprite;
            SpriteDraw d;
            d.sprite = &s;
            d.srcX = s.x;
            d.srcY = s.y;
            d.srcW = s.w;
            d.srcH = s.h;
            d.color = color;
            PixelRect dest = rect;
            if (image->preserveAspect && s.w > 0 && s.h > 0) {
              float k = std::min(dest.w / s.w, dest.h / s.h);
              float nw = s.w * k, nh = s.h * k;
              dest = {dest.x + (dest.w - nw) / 2, dest.y + (dest.h - nh) / 2, nw, nh};
            }
            if (image->fillMethod == FillMethod::Horizontal && fill < 1.0f) {
              int keep = static_cast<int>(std::round(s.w * fill));
              float dw = dest.w * fill;
              if (image->fillFromEnd) {
                d.srcX = s.x + s.w - keep;
                dest.x += dest.w - dw;
              }
              d.srcW = keep;
              dest.w = dw;
            } else if (image->fillMethod == FillMethod::Vertical && fill < 1.0f) {
              int keep = static_cast<int>(std::round(s.h * fill));
              float dh = dest.h * fill;
              if (!image->fillFromEnd) {  // from the bottom: the picture's lower rows
                d.srcY = s.y + s.h - keep;
                dest.y += dest.h - dh;
              }
              d.srcH = keep;
              dest.h = dh;
            }
            d.dest = snap(dest.x, dest.y, dest.x + dest.w, dest.y + dest.h);
            if (d.srcW > 0 && d.srcH > 0) backend_.drawSprite(d);
          } else {
            PixelRect dest = rect;
            if (image->fillMethod == FillMethod::Horizontal) {
              float dw = dest.w * fill;
              if (image->fillFromEnd) dest.x += dest.w - dw;
              dest.w = dw;
            } else if (image->fillMethod == FillMethod::Vertical) {
              float dh = dest.h * fill;
              if (!image->fillFromEnd) dest.y += dest.h - dh;
              dest.h = dh;
            }
            backend_.fillRect(dest, color);
          }
        }
      }
      if (auto* label = o.getComponent<Label>(); label && label->enabled() && !label->text.empty()) {
        Color color = label->drawColor();
        if (color.a > 0.0f) {
          TextDraw t;
          t.text = label->text;
          t.pixelSize = label->fontSize * lossy * unitScale;
          t.bold = label->bold;
          t.color = color;
          t.rect = rect;
          t.alignment = label->alignment;
          t.wrap = label->wordWrap;
          if (t.pixelSize >= 1.0f) {
            backend_.drawText(t);
            ++stats_.texts;
          }
        }
      }
      if (auto* list = o.getComponent<ScrollList>(); list && list->enabled()) {
        list->layout();
        clip = clip ? intersect(*clip, rect) : rect;
      }
    }
    for (auto& child : std::vector<std::shared_ptr<GameObject>>(o.children())) walk(*child, clip);
  };
  walk(root, std::nullopt);
  backend_.setClip(base);
}

void SceneRenderer::drawOverlay(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  float px = 18.0f * letterbox_.scale;
  float lineHeight = px * 1.2f;
  float width = 0.0f;
  for (auto& l : lines) width = std::max(width, backend_.measureText(l, px, false).x);
  PixelRect band{letterbox_.viewport.x, letterbox_.viewport.y, width + px,
                 lineHeight * lines.size() + px / 2};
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
