// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/ui/ScreenKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"

namespace game::content::screen {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Builds screen pieces as objects in a scene, in layers. node() and fullScreen() create a child
// and place it through rectOf(), then image() and label() give it something to show.
// statisticBar() and statEntry() combine these into the top bar and its entries, with sprite()
// deciding whether an entry gets an icon. No state is kept here: the functions hand back
// references to objects made through the scene and own none of them.
std::shared_ptr<const engine::Sprite> sprite(const std::string& path) {
  return engine::Resources::loadAsset<engine::Sprite>(path);
}

// Reusing a placement that is already there keeps an object from ending up with two, whichever way
// it was created.
engine::UiPlacement& rectOf(GameObject& o) {
  if (auto* r = o.getComponent<engine::UiPlacement>()) return *r;
  return o.addComponent<engine::UiPlacement>();
}

GameObject& node(engine::Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot,
                 Vec2 size, Vec2 position) {
  GameObject& o = scene.createObject(name, &parent);
  auto& r = rectOf(o);
  // With both anchors on one point the node doesn't stretch with its parent, so sizeDelta is its
  // real size.
  r.anchorMin = anchor;
  r.anchorMax = anchor;
  r.pivot = pivot;
  r.sizeDelta = size;
  r.setAnchoredPosition(position);
  return o;
}

GameObject& fullScreen(engine::Scene& scene, GameObject& parent, const std::string& name) {
  GameObject& o = scene.createObject(name, &parent);
  rectOf(o).stretchToParent();
  return o;
}

engine::UiImage& image(GameObject& o, Color colour, std::shared_ptr<const engine::Sprite> picture) {
  auto& i = o.addComponent<engine::UiImage>();
  i.color = colour;
  i.sprite = std::move(picture);
  // This tests i.sprite because picture has just been moved from and is empty. Without a picture
  // the flag stays off and the flat colour fills the whole rectangle.
  i.preserveAspect = i.sprite != nullptr;
  return i;
}

engine::Label& label(GameObject& o, const std::string& text, float size, engine::TextAlignment align,
                     Color colour, bool bold) {
  auto& l = o.addComponent<engine::Label>();
  l.text = text;
  l.fontSize = size;
  l.alignment = align;
  l.color = colour;
  l.bold = bold;
  return l;
}

StatisticBar statisticBar(engine::Scene& scene, Color barColour) {
  engine::Canvas& canvas = engine::Canvas::create(scene, "Statistic");
  canvas.sortingOrder = 10;
  GameObject& root = canvas.gameObject();
  root.tag = "Statistic";
  // Anchor and pivot are both the middle of the top edge, so the bar hangs down from it: 70 units
  // high on a 720 screen, it covers 650 to 720.
  GameObject& bar = node(scene, root, "Bar", {0.5f, 1.0f}, {0.5f, 1.0f}, {1280.0f, 70.0f}, {0.0f, 0.0f});
  image(bar, barColour);
  return {root, bar};
}

GameObject& statEntry(engine::Scene& scene, GameObject& bar, const std::string& name, Vec2 anchor, Vec2 pivot,
                      Vec2 position, float width, const std::string& iconPath, const std::string& caption,
                      const std::string& value) {
  GameObject& group = node(scene, bar, name, anchor, pivot, {width, 60.0f}, position);
  float textLeft = 0.0f;
  // With no sprite at this path there is no "Icon" child at all, and the text starts at the left
  // edge. With one, it starts at 52: the 44 wide icon and a gap of 8.
  if (auto icon = sprite(iconPath)) {
    GameObject& pic = node(scene, group, "Icon", {0.0f, 0.5f}, {0.0f, 0.5f}, {44.0f, 44.0f}, {0.0f, 0.0f});
    image(pic, Color::white(), icon);
    textLeft = 52.0f;
  }
  if (!caption.empty()) {
    GameObject& cap = node(scene, group, "Caption", {0.0f, 1.0f}, {0.0f, 1.0f}, {width - textLeft, 22.0f},
                           {textLeft, 0.0f});
    label(cap, caption, 18.0f, engine::TextAlignment::MiddleLeft, kGold, true);
  }
  // Caption and value share the height of 60: 22 at the top and 38 at the bottom. Without a
  // caption the value takes all 60 and a larger font.
  GameObject& text = node(scene, group, "Text", {0.0f, 0.0f}, {0.0f, 0.0f},
                          {width - textLeft, caption.empty() ? 60.0f : 38.0f}, {textLeft, 0.0f});
  label(text, value, caption.empty() ? 40.0f : 32.0f, engine::TextAlignment::MiddleLeft, kText, true);
  return group;
}

}  // namespace game::content::screen
