// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/MenuButton.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPlacement.h"
#include "game/menus/MainMenu.h"

namespace game {

namespace {
// Draws a menu button as a row of bricks with a label and fades it in. setWidth() builds the
// bricks invisible, start() sets the opacity to zero and update() raises it while `isFading` is
// set. lateUpdate() then passes the opacity and the button's own current sprite on to the bricks
// and the label. When an animation state carrying the shared hook has played through, the hook
// calls CreateMenu(), which asks the menu for its next buttons at most once per button.
constexpr engine::Color kBrickPlain{0.80f, 0.78f, 0.76f, 1.0f};
constexpr engine::Color kBrickHovered{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kCanvasUnits = 100.0f;  // canvas units per world unit of the label's canvas
}  // namespace

void MenuButton::setWidth(float worldWidth) {
  // Rounds up to whole bricks, at least 2, with a little slack for float error: 3.005 gives 3, 3.2
  // gives 4.
  const int count = std::max(2, static_cast<int>(std::ceil(worldWidth - 0.01f)));
  width = static_cast<float>(count);
  engine::GameObject& self = gameObject();
  engine::Scene* s = scene();
  if (auto* box = self.getComponent<engine::BoxCollider>()) box->setSize({width, 1.0f});
  if (engine::GameObject* text = self.findChild("Text"))
    if (auto* rect = text->getComponent<engine::UiPlacement>())
      rect->sizeDelta = {width * kCanvasUnits, kCanvasUnits};
  engine::GameObject* holder = self.findChild("Bricks");
  if (!holder || !s) return;
  // Loops over a copy of the list, so destroying a child cannot disturb the iteration.
  for (auto& child : std::vector(holder->children())) s->destroy(*child);
  // These are plain pointers to the old bricks' renderers, which lateUpdate() would otherwise go
  // on using.
  bricks_->clear();
  for (int k = 0; k < count; ++k) {
    engine::GameObject& brick = s->createObject("Brick " + std::to_string(k), holder);
    // Centres the row on the button: 4 bricks stand at -1.5, -0.5, 0.5 and 1.5.
    brick.transform().setLocalPosition({static_cast<float>(k) - (count - 1) / 2.0f, 0.0f});
    auto& r = brick.addComponent<engine::SpriteRenderer>();
    r.sortingLayer = engine::SortingLayer::Objects;
    r.color = engine::Color::clear();
    bricks_->push_back(&r);
  }
}

void MenuButton::awake() {
  engine::GameObject& self = gameObject();
  effect = self.findChild("effect");
  if (engine::GameObject* l = self.find("Text/Label")) label = l->getComponent<engine::Label>();
}

void MenuButton::start() {
  engine::GameObject& self = gameObject();
  if (auto* e = effect.get()) e->setActive(true);
  setAlpha(0.0f);
  if (auto* animator = self.getComponent<engine::Animator>()) {
    const std::string folder = "Menu Block/" + std::string(survivalBlockName(kind)) + "/";
    // Each clip is replaced by the one of the same name in the folder of this button's block kind.
    for (const auto& clip : animator->clips())
      if (clip) animator->overrideClip(clip->name, folder + clip->name);
  }
}

void MenuButton::setAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

void MenuButton::update() {
  if (!isFading) return;
  fadeTime += engine::Time::deltaTime();
  setAlpha(fadeTime / kFadeSeconds);
  if (auto* e = effect.get()) {
    if (auto* r = e->getComponent<engine::SpriteRenderer>()) {
      // The glow is half a unit narrower than the button and dims as the bricks appear: at half
      // opacity its alpha is 0.275.
      r->drawScale = {std::max(0.5f, width - 0.5f), 1.0f};
      r->color = {1.0f, 0.97f, 0.85f, 0.55f * (1.0f - alpha_)};
    }
  }
  if (fadeTime >= kFadeSeconds) {
    isFading = false;
    setAlpha(1.0f);
    if (auto* e = effect.get()) e->setActive(false);
  }
}

void MenuButton::lateUpdate() {
  engine::GameObject& self = gameObject();
  auto* animator = self.getComponent<engine::Animator>();
  auto* own = self.getComponent<engine::SpriteRenderer>();
  const bool hovered = animator && animator->getBool("isHovered");
  const bool destroyed = animator && animator->isInState("Destroyed");
  engine::Color brick = hovered ? kBrickHovered : kBrickPlain;
  brick.a = alpha_;
  // Copied every frame, so the bricks follow whatever sprite the button itself shows.
  for (auto* r : *bricks_) {
    if (own) r->sprite = own->sprite;
    r->color = brick;
  }
  float labelAlpha = alpha_;
  // The label vanishes in the first half of the clip: half gone at 0.25, fully gone at 0.5.
  if (destroyed) labelAlpha *= std::clamp(1.0f - 2.0f * animator->normalizedTime(), 0.0f, 1.0f);
  engine::Color text = hovered ? kLabelHovered : kLabel;
  text.a = labelAlpha;
  if (auto* l = label.get()) l->color = text;
  if (engine::GameObject* canvas = self.findChild("Text"))
    if (engine::GameObject* shadow = canvas->findChild("Shadow"))
      if (auto* l = shadow->getComponent<engine::Label>())
        l->color = {0.05f, 0.03f, 0.05f, 0.8f * labelAlpha};
}

void MenuButton::CreateMenu() {
  if (isCreated) return;
  // Set before the lookups, so a button that finds no menu does not try again.
  isCreated = true;
  engine::Scene* s = scene();
  if (!s) return;
  engine::GameObject* menuObject = s->findWithTag("MainMenu");
  if (!menuObject) return;
  if (auto* menu = menuObject->getComponent<MainMenu>(); menu && !menu->isMenuChanged) menu->CreateMenu();
}

std::shared_ptr<MenuButtonDestroyed> MenuButtonDestroyed::shared() {
  // One hook can serve all buttons because it holds no state and finds the button through the
  // animator.
  static const auto hook = std::make_shared<MenuButtonDestroyed>();
  return hook;
}

void MenuButtonDestroyed::onStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
  // A normalized time of 1 is one full play; `isCreated` absorbs repeated calls after that.
  if (state.normalizedTime < 1.0f) return;
  if (auto* button = animator.gameObject().getComponent<MenuButton>()) button->CreateMenu();
}

}  // namespace game
