// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/TemplateKit.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPlacement.h"
#include "game/persistence/LayerNames.h"

namespace game::kit {

namespace {
constexpr const char* kStandInName = "flat";
}  // namespace

std::uint32_t maskOf(std::initializer_list<std::string_view> layerNames) {
  std::uint32_t mask = 0;
  // Each known layer sets the bit of its index: indices 3 and 5 give 8 + 32 = 40. Naming a layer
  // twice changes nothing.
  for (auto n : layerNames)
    if (int i = layerIndex(n); i >= 0) mask |= 1u << i;
  return mask;
}

std::shared_ptr<const engine::Sprite> flatSquare(std::uint32_t rgba, int width, int height, int inset) {
  // With an inset the picture starts transparent and only the inner part is filled: 16 x 16 with
  // inset 2 leaves a 12 x 12 coloured square. An inset of half the size or more leaves no coloured
  // pixel.
  auto image = std::make_shared<engine::Image>(width, height, inset > 0 ? 0u : rgba);
  if (inset > 0)
    for (int y = inset; y < height - inset; ++y)
      for (int x = inset; x < width - inset; ++x) image->set(x, y, rgba);
  return engine::Sprite::fromImage(std::move(image), 16.0f, kStandInName);
}

bool isStandIn(const std::shared_ptr<const engine::Sprite>& picture) {
  return picture && picture->name == kStandInName;
}

Frames framesOf(const std::string& prefix) {
  Frames out;
  // The numbering must have no gaps: with 0, 1 and 3 registered, the result holds two pictures.
  for (int i = 0;; ++i) {
    auto s = engine::Resources::loadAsset<const engine::Sprite>(prefix + "/" + std::to_string(i));
    if (!s) break;
    out.push_back(std::move(s));
  }
  return out;
}

Frames frames(const std::string& prefix, const std::shared_ptr<const engine::Sprite>& standIn, int count) {
  Frames out = framesOf(prefix);
  // `count` matters only when there is no art at all; a single drawn frame is enough for it to be
  // ignored. The copies share one sprite. It must not be negative, since the cast would turn it
  // into a huge size.
  if (out.empty()) out.assign(static_cast<std::size_t>(count), standIn);
  return out;
}

Frames frames(const std::string& prefix, std::uint32_t rgba, int count) {
  return frames(prefix, flatSquare(rgba), count);
}

std::shared_ptr<const engine::AnimationClip> registerClip(const std::string& path, const std::string& name,
                                                          Frames pictures, float rate, bool loop) {
  auto c = std::make_shared<const engine::AnimationClip>(name, std::move(pictures), rate, loop);
  engine::Resources::registerAsset<const engine::AnimationClip>(path, c);
  // Returns the registered object itself, so a controller built from it shares the clip that the
  // path leads to.
  return c;
}

void registerController(const std::string& path, std::shared_ptr<const engine::AnimatorController> c) {
  engine::Resources::registerAsset<const engine::AnimatorController>(path, std::move(c));
}

std::shared_ptr<const engine::AnimatorController> controller(const std::string& path) {
  return engine::Resources::loadAsset<const engine::AnimatorController>(path);
}

engine::GameObject& addChild(engine::GameObject& parent, const std::string& name, engine::Vec2 local) {
  auto child = std::make_shared<engine::GameObject>(name);
  child->setParent(&parent, false);
  // The layer is copied once, so set the parent's layer before adding children.
  child->layer = parent.layer;
  child->transform().setLocalPosition(local);
  return *child;
}

engine::GameObject& addWorldCanvas(engine::GameObject& parent, const std::string& name, engine::Vec2 size,
                                   engine::SortingLayer sorting, int sortingOrder) {
  engine::GameObject& canvasObject = addChild(parent, name);
  canvasObject.addComponent<engine::UiPlacement>().sizeDelta = size;
  auto& canvas = canvasObject.addComponent<engine::Canvas>();
  canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
  canvas.sortingLayer = sorting;
  canvas.sortingOrder = sortingOrder;
  // At this scale a canvas of 200 x 100 units covers 2 x 1 units of its parent.
  canvasObject.transform().setLocalScale({0.01f, 0.01f});
  return canvasObject;
}

engine::Label& addLabel(engine::GameObject& canvas, const std::string& name, float fontSize,
                        engine::Vec2 offset) {
  engine::GameObject& o = addChild(canvas, name);
  auto& rect = o.addComponent<engine::UiPlacement>();
  rect.stretchToParent();
  // This has to follow stretchToParent(), which sets the anchored position back to zero. The label
  // keeps the canvas's full size, so the offset pushes it over one edge.
  rect.setAnchoredPosition(offset);
  auto& label = o.addComponent<engine::Label>();
  label.fontSize = fontSize;
  label.bold = true;
  return label;
}

engine::GameObject& createActor(const ActorDef& def) {
  engine::GameObject& root = engine::Resources::createTemplate(def.path, def.name);
  if (!def.tag.empty()) root.tag = def.tag;
  root.layer = def.layer;
  if (def.body) root.addComponent<engine::Body>(*def.body);
  root.addComponent<engine::BoxCollider>(def.box, def.boxOffset).isTrigger = def.trigger;
  if (!def.controller.empty()) {
    auto& sprite = root.addComponent<engine::SpriteRenderer>();
    sprite.sortingLayer = def.sorting;
    sprite.sortingOrder = def.sortingOrder;
    // The controller is resolved now, not when a copy is made: a path that is not registered yet
    // hands the Animator nullptr.
    root.addComponent<engine::Animator>(controller(def.controller));
  }
  return root;
}

}  // namespace game::kit
