// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/ScreenKit.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"

namespace game::screen {

using engine::GameObject;
using engine::Vec2;

// Builds interface screens in code from small pieces. uiObject, node and fullScreen create placed
// objects, image, picture and label put a graphic on them, and box, button, statisticBar and
// statEntry combine these into finished widgets. The builders return references to what they made,
// so a caller can go on adjusting it. Some pieces find each other by child name, as buttonLabel
// does with "Text", so those names are part of the contract. An empty picture path yields a null
// sprite, which leaves an image with its colour alone.
std::shared_ptr<const engine::Sprite> sprite(const std::string& path) {
  if (path.empty()) return nullptr;
  return engine::Resources::loadAsset<engine::Sprite>(path);
}

GameObject& uiObject(engine::Scene& scene, const std::string& name, GameObject& parent, Vec2 position,
                     Vec2 size, Vec2 anchor) {
  GameObject& o = scene.createObject(name, &parent);
  auto& rect = o.addComponent<engine::UiPlacement>();
  rect.setAnchor(anchor, true);
  rect.sizeDelta = size;
  rect.setAnchoredPosition(position);
  return o;
}

// Reuses a placement the object already has and adds one only when there is none, so repeated
// calls are harmless.
engine::UiPlacement& rectOf(GameObject& o) {
  if (auto* r = o.getComponent<engine::UiPlacement>()) return *r;
  return o.addComponent<engine::UiPlacement>();
}

GameObject& node(engine::Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pivot,
                 Vec2 size, Vec2 position) {
  GameObject& o = scene.createObject(name, &parent);
  auto& r = rectOf(o);
  // Both anchors share one point, so sizeDelta is the full size and doesn't depend on the
  // parent's.
  r.anchorMin = anchor;
  r.anchorMax = anchor;
  r.pivot = pivot;
  r.sizeDelta = size;
  r.setAnchoredPosition(position);
  return o;
}

GameObject& fullScreen(engine::Scene& scene, const std::string& name, GameObject& parent) {
  GameObject& o = scene.createObject(name, &parent);
  rectOf(o).stretchToParent();
  return o;
}

engine::UiImage& image(GameObject& o, engine::Color colour, const std::string& picture) {
  auto& img = o.addComponent<engine::UiImage>();
  img.color = colour;
  img.sprite = sprite(picture);
  return img;
}

engine::UiImage& picture(GameObject& o, std::shared_ptr<const engine::Sprite> sprite) {
  auto& img = o.addComponent<engine::UiImage>();
  img.color = engine::Color::white();
  img.sprite = std::move(sprite);
  // Tests the member because the parameter has just been moved from and is null by now.
  img.preserveAspect = img.sprite != nullptr;
  return img;
}

// Creates a placed object and passes it to the overload below, with the text always centred.
engine::Label& label(engine::Scene& scene, GameObject& parent, const std::string& name,
                     const std::string& text, Vec2 position, Vec2 size, float fontSize, engine::Color colour,
                     bool bold) {
  return label(uiObject(scene, name, parent, position, size), text, fontSize,
               engine::TextAlignment::MiddleCenter, colour, bold);
}

engine::Label& label(GameObject& o, const std::string& text, float size, engine::TextAlignment align,
                     engine::Color colour, bool bold) {
  auto& l = o.addComponent<engine::Label>();
  l.text = text;
  l.fontSize = size;
  l.alignment = align;
  l.color = colour;
  l.bold = bold;
  return l;
}

GameObject& box(engine::Scene& scene, GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                const std::string& title, float titleScale) {
  GameObject& edge = uiObject(scene, name, parent, position, size);
  image(edge, kPanelEdge);
  GameObject& inside = scene.createObject("Inside", &edge);
  auto& r = inside.addComponent<engine::UiPlacement>();
  r.stretchToParent();
  // Eight units less than the stretched size in each direction leave the edge colour showing as a
  // border 4 units wide on every side.
  r.sizeDelta = {-8.0f, -8.0f};
  image(inside, kPanel);
  if (!title.empty()) {
    // The offset of 4 and the width reduced by 8 keep the bar inside that border. An empty title
    // makes no bar.
    GameObject& bar =
        uiObject(scene, "Title Bar", edge, {0.0f, -4.0f}, {size.x - 8.0f, 60.0f * titleScale}, {0.5f, 1.0f});
    image(bar, engine::Color{0.22f, 0.16f, 0.22f, 1.0f});
    label(scene, bar, "Title", title, {0.0f, 0.0f}, {size.x - 40.0f, 60.0f * titleScale}, 36.0f * titleScale,
          kTitle, true);
  }
  // The outer frame is returned, so children a caller adds are placed relative to it and not to
  // "Inside".
  return edge;
}

engine::Button& button(engine::Scene& scene, GameObject& parent, const std::string& name,
                       const std::string& text, Vec2 position, Vec2 size, std::function<void()> onClick,
                       engine::Color colour, float fontSize) {
  GameObject& o = uiObject(scene, name, parent, position, size);
  image(o, colour);
  auto& b = o.addComponent<engine::Button>();
  b.colors.highlightedColor = {1.25f, 1.2f, 1.1f, 1.0f};
  b.colors.selectedColor = {1.2f, 1.15f, 1.05f, 1.0f};
  b.colors.pressedColor = {0.7f, 0.7f, 0.7f, 1.0f};
  // Calling an empty std::function throws, so a button without an action gets no listener at all.
  if (onClick) b.onClick.addListener(std::move(onClick));
  // buttonLabel finds this label by the name "Text"; renaming it here would make that return null.
  label(scene, o, "Text", text, {0.0f, 0.0f}, size, fontSize, kText, true);
  return b;
}

// Moves the background colour out of the tint and into a small one-coloured sprite, then makes the
// tint white, so the button has a picture of its own. The label's colour is not kept: it is simply
// replaced by white. A button without an image is left untouched, label included.
void paintable(engine::Button& button) {
  auto* img = button.gameObject().getComponent<engine::UiImage>();
  if (!img) return;
  const engine::Color c = img->color;
  const auto byte = [](float v) {
    // Clamping comes first because a channel above 255 would spill into its neighbour when packed.
    // Adding 0.5 rounds to nearest, so 0.5 becomes 128.
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  // Red takes the top byte and alpha the lowest: {1, 0.5, 0, 1} packs to 0xFF8000FF.
  const std::uint32_t rgba = byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
  img->sprite = engine::Sprite::fromImage(std::make_shared<engine::Image>(4, 4, rgba), 16.0f, "button");
  img->color = engine::Color::white();
  if (auto* l = buttonLabel(button.gameObject())) l->color = engine::Color::white();
}

engine::Label* buttonLabel(GameObject& button) {
  GameObject* text = button.findChild("Text");
  return text ? text->getComponent<engine::Label>() : nullptr;
}

std::shared_ptr<const engine::Sprite> disc(int px, std::uint32_t rgba, bool ring) {
  auto img = std::make_shared<engine::Image>(px, px, 0u);
  // The centre lies between pixels for even sizes: 7.5 for 16 px.
  const float c = (px - 1) / 2.0f;
  const float outer = px / 2.0f;
  // A ring is a tenth of the size thick but at least 2 px: 40 px gives 4, 16 px gives 2. For a
  // filled disc the limit of -1 lies below every distance, so the inner test passes for all
  // pixels.
  const float inner = ring ? outer - std::max(2.0f, px / 10.0f) : -1.0f;
  for (int y = 0; y < px; ++y)
    for (int x = 0; x < px; ++x) {
      const float d = std::hypot(x - c, y - c);
      // Pixels outside the shape keep the zero they were created with; at 16 px a corner is about
      // 10.6 from the centre, beyond the radius of 8.
      if (d <= outer && d >= inner) img->set(x, y, rgba);
    }
  return engine::Sprite::fromImage(img, 16.0f, "disc");
}

std::shared_ptr<const engine::Sprite> spriteOr(const std::string& path,
                                               std::shared_ptr<const engine::Sprite> fallback) {
  auto s = sprite(path);
  return s ? s : fallback;
}

// Reads the first run of digits and ignores what surrounds it: "Coins: 120 / 300" gives 120. A
// minus sign is skipped like other text, and a null label or one without digits gives 0.
int labelNumber(const engine::Label* label) {
  if (!label) return 0;
  long value = 0;
  bool any = false;
  for (char c : label->text) {
    // The cast matters because isdigit is undefined for negative char values, which bytes of
    // non-ASCII text can be.
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      if (any) break;
      continue;
    }
    any = true;
    value = value * 10 + (c - '0');
    if (value > 1000000000L) break;
  }
  return static_cast<int>(value);
}

StatisticBar statisticBar(engine::Scene& scene, engine::Color barColour) {
  engine::Canvas& canvas = engine::Canvas::create(scene, "Statistic");
  canvas.sortingOrder = 10;
  GameObject& root = canvas.gameObject();
  root.tag = "Statistic";
  // Anchor and pivot are both the top centre, so the bar hangs down from the upper edge of the
  // canvas.
  GameObject& bar = node(scene, "Bar", root, {0.5f, 1.0f}, {0.5f, 1.0f}, {1280.0f, 70.0f}, {0.0f, 0.0f});
  image(bar, barColour);
  return {root, bar};
}

GameObject& statEntry(engine::Scene& scene, const std::string& name, GameObject& bar, Vec2 anchor, Vec2 pivot,
                      Vec2 position, float width, const std::string& iconPath, const std::string& caption,
                      const std::string& value) {
  GameObject& group = node(scene, name, bar, anchor, pivot, {width, 60.0f}, position);
  float textLeft = 0.0f;
  // An empty path or a null sprite makes no icon, and the texts then start at the left edge of the
  // group.
  if (auto icon = sprite(iconPath)) {
    GameObject& pic = node(scene, "Icon", group, {0.0f, 0.5f}, {0.0f, 0.5f}, {44.0f, 44.0f}, {0.0f, 0.0f});
    picture(pic, icon);
    // The icon's 44 units plus a gap of 8. In an entry 200 wide this leaves 148 for the texts.
    textLeft = 52.0f;
  }
  if (!caption.empty()) {
    GameObject& cap = node(scene, "Caption", group, {0.0f, 1.0f}, {0.0f, 1.0f}, {width - textLeft, 22.0f},
                           {textLeft, 0.0f});
    label(cap, caption, 18.0f, engine::TextAlignment::MiddleLeft, kTitle, true);
  }
  // With a caption the heights of 22 and 38 add up to the group's 60, so the two don't overlap;
  // without one the value takes the full height and a larger font.
  GameObject& text = node(scene, "Text", group, {0.0f, 0.0f}, {0.0f, 0.0f},
                          {width - textLeft, caption.empty() ? 60.0f : 38.0f}, {textLeft, 0.0f});
  label(text, value, caption.empty() ? 40.0f : 32.0f, engine::TextAlignment::MiddleLeft, kText, true);
  return group;
}

}  // namespace game::screen
