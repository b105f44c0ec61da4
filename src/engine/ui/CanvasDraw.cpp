// SPDX-License-Identifier: GPL-3.0-or-later
// A canvas drawing its UI tree: the widget half of the scene renderer.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

namespace {

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that don't overlap give zero size, not a negative one: x spans 0..10 and 20..30
  // give x0 = 20, x1 = 10 and a width of 0.
  return PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void drawImage(DrawContext& context, const UiImage& image, const PixelRect& rect) {
  Color color = image.drawColor();
  float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  // Without a fill method fillAmount has no say, so an image left at 0 is still drawn whole.
  if (image.fillMethod == FillMethod::None) fill = 1.0f;
  if (color.a <= 0.0f || fill <= 0.0f) return;
  ++context.stats.uiElements;
  if (!image.sprite || !image.sprite->image) {
    PixelRect dest = rect;
    if (image.fillMethod == FillMethod::Horizontal) {
      float dw = dest.w * fill;
      if (image.fillFromEnd) dest.x += dest.w - dw;
      dest.w = dw;
    } else if (image.fillMethod == FillMethod::Vertical) {
      float dh = dest.h * fill;
      // Window y grows downwards, so a fill from the bottom moves the top edge down: height 100 at
      // fill 0.25 starts 75 lower and is 25 high.
      if (!image.fillFromEnd) dest.y += dest.h - dh;
      dest.h = dh;
    }
    context.backend.fillRect(dest, color);
    return;
  }
  const Sprite& s = *image.sprite;
  SpriteDraw d = SpriteDraw::of(s, color);
  PixelRect dest = rect;
  if (image.preserveAspect && s.w > 0 && s.h > 0) {
    // The smaller ratio makes the whole picture fit. A 32x16 sprite in a 100x100 box gets k =
    // min(3.125, 6.25), so it is 100x50 and sits 25 below the box's top.
    float k = std::min(dest.w / s.w, dest.h / s.h);
    float nw = s.w * k, nh = s.h * k;
    dest = {dest.x + (dest.w - nw) / 2, dest.y + (dest.h - nh) / 2, nw, nh};
  }
  if (image.fillMethod == FillMethod::Horizontal && fill < 1.0f) {
    // The source is cut in whole pixels while the destination keeps the exact fraction: a 10 pixel
    // wide sprite at 0.25 keeps 3 columns (2.5 rounded) in a quarter of the width. Filled from the
    // end, those are the last 3 columns.
    int keep = static_cast<int>(std::round(s.w * fill));
    float dw = dest.w * fill;
    if (image.fillFromEnd) {
      d.srcX = s.x + s.w - keep;
      dest.x += dest.w - dw;
    }
    d.srcW = keep;
    dest.w = dw;
  } else if (image.fillMethod == FillMethod::Vertical && fill < 1.0f) {
    int keep = static_cast<int>(std::round(s.h * fill));
    float dh = dest.h * fill;
    if (!image.fillFromEnd) {  // from the bottom: the picture's lower rows
      d.srcY = s.y + s.h - keep;
      dest.y += dest.h - dh;
    }
    d.srcH = keep;
    dest.h = dh;
  }
  d.dest = snapToPixels(dest.x, dest.y, dest.x + dest.w, dest.y + dest.h);
  // A small fill can round to no source pixels at all, such as 10 columns at 0.04, and then
  // nothing is drawn.
  if (d.srcW > 0 && d.srcH > 0) context.backend.drawSprite(d);
}

void drawLabel(DrawContext& context, const Label& label, const PixelRect& rect, float pixelsPerUnit) {
  Color color = label.drawColor();
  if (color.a <= 0.0f) return;
  TextDraw t;
  t.text = label.text;
  // Font size is in canvas units, so it goes through the object's world scale and then window
  // pixels per unit: 20 units at scale 0.01 and 50 pixels per unit give 10 pixels. The absolute
  // value keeps the size positive on a flipped object.
  t.pixelSize = label.fontSize * std::fabs(label.gameObject().transform().worldScale().y) * pixelsPerUnit;
  t.bold = label.bold;
  t.color = color;
  t.rect = rect;
  t.alignment = label.alignment;
  t.wrap = label.wordWrap;
  if (t.pixelSize < 1.0f) return;
  context.backend.drawText(t);
  ++context.stats.texts;
}

}  // namespace

void Canvas::draw(DrawContext& context) {
  UiPlacement::LayoutPass layoutPass;  // each rectangle of the tree settles once
  const WorldView* view = context.view;
  const Letterbox& box = context.letterbox;
  const float unitScale = view ? view->scale : box.scale;
  auto toWindowRect = [&](const UiRect& r) {
    // UI rectangles have their origin at the bottom left with y upwards, and the window has y
    // downwards. Mapping the top-left and bottom-right corners therefore gives a positive width
    // and height.
    Vec2 a = view ? view->toWindow({r.x, r.y + r.height}) : box.logicalToWindow({r.x, r.y + r.height});
    Vec2 b = view ? view->toWindow({r.x + r.width, r.y}) : box.logicalToWindow({r.x + r.width, r.y});
    return PixelRect{a.x, a.y, b.x - a.x, b.y - a.y};
  };
  const PixelRect base = box.viewport;
  // The clip last handed to the backend, where empty stands for the whole viewport. It lets
  // neighbours that share a clip go without another setClip call.
  std::optional<PixelRect> current;

  std::function<void(GameObject&, std::optional<PixelRect>)> walk = [&](GameObject& o,
                                                                        std::optional<PixelRect> clip) {
    // An inactive object hides its whole subtree, while one without a UiPlacement draws nothing
    // itself but still has its children walked.
    if (!o.activeSelf()) return;
    if (auto* rt = o.getComponent<UiPlacement>()) {
      if (clip != current) {
        context.backend.setClip(clip ? intersect(*clip, base) : base);
        current = clip;
      }
      PixelRect rect = toWindowRect(rt->worldRect());
      if (auto* image = o.getComponent<UiImage>(); image && image->enabled())
        drawImage(context, *image, rect);
      if (auto* label = o.getComponent<Label>(); label && label->enabled() && !label->text.empty())
        drawLabel(context, *label, rect, unitScale);
      if (auto* list = o.getComponent<ScrollList>(); list && list->enabled()) {
        // The rows must be placed before the child list is copied below. The clip narrows only
        // after the list's own image and label are drawn, and as it is passed by value, the list's
        // siblings keep the outer one.
        list->layout();
        clip = clip ? intersect(*clip, rect) : rect;
      }
    }
    for (auto& child : std::vector<std::shared_ptr<GameObject>>(o.children())) walk(*child, clip);
  };
  walk(gameObject(), std::nullopt);
  // Takes off whatever clip the last piece left, so later drawing isn't cut by it.
  context.backend.setClip(base);
}

namespace {

// The same walk as Canvas::draw, writing down what each piece would draw with instead.
void addTreeKey(GameObject& o, DrawKey& key) {
  if (!o.activeSelf()) return;
  // Whatever the drawing walk reads has to be added here too. A value left out could change
  // without changing the key.
  key.add(&o);
  if (auto* rt = o.getComponent<UiPlacement>()) {
    const UiRect r = rt->worldRect();
    for (float v : {r.x, r.y, r.width, r.height}) key.add(v);
    if (auto* image = o.getComponent<UiImage>(); image && image->enabled()) {
      // The numbers 1, 2 and 3 mark which kind of piece follows, so an image's values can't be
      // taken for a label's.
      key.add(1);
      key.addSprite(image->sprite.get());
      key.add(image->drawColor());
      key.add(static_cast<int>(image->fillMethod));
      key.add(image->fillAmount);
      key.add(image->fillFromEnd);
      key.add(image->preserveAspect);
    }
    if (auto* label = o.getComponent<Label>(); label && label->enabled() && !label->text.empty()) {
      key.add(2);
      key.add(label->text);
      key.add(label->drawColor());
      key.add(label->fontSize);
      key.add(label->gameObject().transform().worldScale().y);
      key.add(label->bold);
      key.add(static_cast<int>(label->alignment));
      key.add(label->wordWrap);
    }
    if (auto* list = o.getComponent<ScrollList>(); list && list->enabled()) {
      key.add(3);
      // Laid out here as in draw(), so that the keys of the rows below are taken from their
      // settled places.
      list->layout();
    }
  }
  // By index: a list's layout above may have replaced its rows.
  for (std::size_t i = 0; i < o.children().size(); ++i) addTreeKey(*o.children()[i], key);
  key.add(0);  // the end of this object's subtree: the same objects nested otherwise differ
}

}  // namespace

bool Canvas::addDrawKey(DrawKey& key) {
  UiPlacement::LayoutPass layoutPass;
  addTreeKey(gameObject(), key);
  return true;
}

}  // namespace engine
