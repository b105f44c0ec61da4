// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/PanelNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ads/Advertising.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneService.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"

namespace game {

namespace {

using engine::Selectable;

/// A scene's panels with a navigator on screen, in the order they opened, and the frame in
/// which one of them last opened or closed: no panel takes that frame's keys, so the key
/// that opened or closed one does not also act on the one now on top.
struct OpenPanels : engine::SceneService {
  explicit OpenPanels(engine::Scene&) {}
  std::vector<engine::ComponentRef<PanelNavigator>> list;
  std::int64_t changedAt = -1;
};

/// The panels of `n`'s scene; nullptr outside a scene, or while a scene that never had
/// one goes.
OpenPanels* panelsOf(const PanelNavigator& n, bool make) {
  engine::Scene* scene = n.scene();
  if (!scene) return nullptr;
  return make ? &scene->service<OpenPanels>() : scene->findService<OpenPanels>();
}

void forget(OpenPanels& panels, const PanelNavigator* n) {
  auto& list = panels.list;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [n](const engine::ComponentRef<PanelNavigator>& r) {
                              const PanelNavigator* p = r.get();
                              return !p || p == n;
                            }),
             list.end());
}

/// The navigator a button belongs to: the nearest one above it.
const PanelNavigator* ownerOf(const engine::GameObject& o) {
  for (const engine::GameObject* g = &o; g; g = g->parent())
    if (auto* n = g->getComponent<PanelNavigator>()) return n;
  return nullptr;
}

engine::UiRect rectOf(const Selectable& s) {
  if (auto* rt = s.gameObject().getComponent<engine::UiPlacement>()) return rt->worldRect();
  const engine::Vec2 p = s.gameObject().transform().position();
  return {p.x, p.y, 0.0f, 0.0f};
}

/// Whether two rectangles share some of their extent across the direction of a
/// step (their x range for a step up or down, their y range for one sideways).
bool sideBySide(const engine::UiRect& a, const engine::UiRect& b, bool vertical) {
  return vertical ? (a.x < b.x + b.width && b.x < a.x + a.width)
                  : (a.y < b.y + b.height && b.y < a.y + a.height);
}

void bar(engine::Scene& scene, engine::GameObject& frame, const char* name, engine::Vec2 anchorMin,
         engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 size, engine::Color colour) {
  engine::GameObject& o = scene.createObject(name, &frame);
  auto& r = o.addComponent<engine::UiPlacement>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.pivot = pivot;
  r.sizeDelta = size;
  r.setAnchoredPosition({0.0f, 0.0f});
  auto& img = o.addComponent<engine::UiImage>();
  img.color = colour;
  img.receivesPointer = false;
}

}  // namespace

PanelNavigator* PanelNavigator::top() {
  engine::Scene* active = &engine::SceneManager::activeScene();
  auto& list = active->service<OpenPanels>().list;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    PanelNavigator* n = it->get();
    if (n && n->isActiveAndEnabled() && n->scene() == active) return n;
  }
  return nullptr;
}

PanelNavigator& addPanelNavigator(engine::GameObject& panelRoot, std::function<void()> back,
                                  engine::ObjectRef firstSelected) {
  auto& n = panelRoot.addComponent<PanelNavigator>();
  *n.back = std::move(back);
  n.firstSelected = std::move(firstSelected);
  return n;
}

void PanelNavigator::onEnable() {
  if (OpenPanels* panels = panelsOf(*this, true)) {
    forget(*panels, this);
    panels->list.emplace_back(this);
    panels->changedAt = engine::Time::frameCount();
  }
  wasTop_ = false;
}

void PanelNavigator::onDisable() {
  if (OpenPanels* panels = panelsOf(*this, false)) {
    forget(*panels, this);
    panels->changedAt = engine::Time::frameCount();
  }
  hideFrame();
  wasTop_ = false;
  // The next opening starts from the panel's first button again.
  current_ = {};
}

void PanelNavigator::onDestroy() {
  if (OpenPanels* panels = panelsOf(*this, false)) forget(*panels, this);
}

namespace {
// A button destroyed this frame is still there until the frame ends, but is no choice any
// more (a list that rebuilds its entries); nothing may be put under it.
bool goingAway(const Selectable& s) {
  for (const engine::GameObject* o = &s.gameObject(); o; o = o->parent())
    if (o->isDestroyed()) return true;
  return false;
}
}  // namespace

std::vector<Selectable*> PanelNavigator::selectables() const {
  std::vector<Selectable*> out;
  for (Selectable* s : gameObject().getComponentsInChildren<Selectable>(false))
    if (s->isInteractable() && !goingAway(*s) && ownerOf(s->gameObject()) == this) out.push_back(s);
  return out;
}

Selectable* PanelNavigator::selected() const {
  Selectable* s = current_.get();
  return s && s->isInteractable() && !goingAway(*s) ? s : nullptr;
}

Selectable* PanelNavigator::firstChoice() const {
  if (auto* o = firstSelected.alive())
    if (auto* s = o->getComponent<Selectable>(); s && s->isInteractable() && ownerOf(*o) == this) return s;
  const auto all = selectables();
  return all.empty() ? nullptr : all.front();
}

void PanelNavigator::select(Selectable* s) {
  if (s == current_.get()) return;
  // Leaving a text field ends the typing; arriving at one starts it, so the
  // keyboard alone can fill it in.
  if (auto* field = dynamic_cast<engine::InputField*>(current_.get()); field && field != s)
    field->deactivate();
  current_ = s;
  if (!s) return;
  if (engine::Scene* sc = scene()) sc->service<engine::EventSystem>().setSelected(s);
  if (auto* field = dynamic_cast<engine::InputField*>(s)) field->activate();
}

bool PanelNavigator::move(int x, int y) {
  Selectable* from = selected();
  if (!from) {
    select(firstChoice());
    return current_.get() != nullptr;
  }
  const engine::UiRect here = rectOf(*from);
  const engine::Vec2 origin = here.center();
  const engine::Vec2 dir = engine::Vec2{static_cast<float>(x), static_cast<float>(y)}.normalized();
  const bool vertical = y != 0;
  // Buttons in line with this one (sharing some of its width for a step up or
  // down) come first, nearest first; only when there is none does a button off to
  // the side count, straight ahead preferred.
  Selectable* best = nullptr;
  bool bestInLine = false;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : selectables()) {
    if (s == from) continue;
    const engine::UiRect there = rectOf(*s);
    const engine::Vec2 d = there.center() - origin;
    const float along = d.x * dir.x + d.y * dir.y;
    if (along <= 0.5f) continue;
    const float side = std::fabs(d.x * dir.y - d.y * dir.x);
    const bool inLine = sideBySide(here, there, vertical);
    const float score = inLine ? along + 0.01f * side : along + 2.0f * side;
    if ((inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
      bestScore = score;
      best = s;
      bestInLine = inLine;
    }
  }
  if (!best) return false;
  select(best);
  return true;
}

void PanelNavigator::choose() {
  Selectable* s = selected();
  if (!s) return;
  engine::Trace::event("panel_pressed", {{"panel", gameObject().name}, {"button", s->gameObject().name}});
  s->onSubmit();
}

bool PanelNavigator::typing() const {
  engine::Scene* sc = scene();
  auto* es = sc ? sc->findService<engine::EventSystem>() : nullptr;
  engine::InputField* field = es ? es->focusedField() : nullptr;
  return field && ownerOf(field->gameObject()) == this;
}

void PanelNavigator::becameTop() {
  wasTop_ = true;
  input_.reset();
  mouseSeen_ = false;
  Selectable* s = selected();
  current_ = {};
  select(s ? s : firstChoice());
}

void PanelNavigator::followPointer() {
  engine::Scene* sc = scene();
  if (!sc) return;
  auto& es = sc->service<engine::EventSystem>();
  // A click chose a button of this panel: the frame goes with it.
  if (auto* s = es.selected();
      s && s != current_.get() && s->isInteractable() && ownerOf(s->gameObject()) == this)
    select(s);
  // So does a mouse moving over one (not a mouse that merely rests there).
  const engine::Vec2 mouse = engine::Input::mousePosition();
  const bool moved = mouseSeen_ && mouse != lastMouse_;
  mouseSeen_ = true;
  lastMouse_ = mouse;
  if (!moved) return;
  // A button that has the keys keeps the frame while the mouse merely passes.
  if (auto* taker = dynamic_cast<NavigationTaker*>(current_.get()); taker && taker->takesKeys()) return;
  engine::GameObject* hit = es.raycast(engine::Input::mousePosition());
  auto* s = dynamic_cast<Selectable*>(engine::findPointerHandler(hit, false));
  if (s && s != current_.get() && s->isInteractable() && ownerOf(s->gameObject()) == this) select(s);
}

void PanelNavigator::keepSelectionValid() {
  if (!selected()) {
    current_ = {};
    select(firstChoice());
  }
}

void PanelNavigator::act() {
  // The card of an advertisement covers everything; its keys are its own.
  if (engine::ads::Advertising::isShowing()) return;
  if (const OpenPanels* panels = panelsOf(*this, false);
      panels && panels->changedAt == engine::Time::frameCount())
    return;
  const bool isTyping = typing();
  NavCommand c = input_.read(isTyping);
  auto* taker = dynamic_cast<NavigationTaker*>(selected());
  if (taker && taker->takesKeys()) {
    if (taker->takesEveryKey()) return;
    if (c.back) {
      taker->takeBack();
      return;
    }
    if (c.moves()) taker->takeStep(c.x, c.y);
    if (c.choose) choose();
    return;
  }
  if (c.back) {
    if (*back) (*back)();
    return;
  }
  // In a text field the side arrows belong to the text; up and down leave it.
  if (isTyping) c.x = 0;
  if (c.y != 0)
    move(0, c.y);
  else if (c.x != 0)
    move(c.x, 0);
  if (c.choose) choose();
}

void PanelNavigator::lateUpdate() {
  if (!isTop()) {
    if (wasTop_) hideFrame();
    wasTop_ = false;
    return;
  }
  if (!wasTop_) becameTop();
  followPointer();
  keepSelectionValid();
  act();
  if (isActiveAndEnabled() && isTop())
    placeFrame();
  else
    hideFrame();
}

void PanelNavigator::hideFrame() {
  if (auto* f = frame_.alive()) f->setActive(false);
}

void PanelNavigator::placeFrame() {
  Selectable* s = selected();
  engine::Scene* sc = scene();
  if (!s || !sc) {
    hideFrame();
    return;
  }
  engine::GameObject& owner = s->gameObject();
  if (frameOwner_.get() != &owner || !frame_.alive()) {
    if (auto* old = frame_.alive()) {
      old->setActive(false);
      sc->destroy(*old);
    }
    // The frame is a child of the chosen button, so it follows the button (and a
    // control being moved) wherever it goes.
    engine::GameObject& f = sc->createObject("Navigation Frame", &owner);
    auto& r = f.addComponent<engine::UiPlacement>();
    r.stretchToParent();
    // The same thickness on screen whatever the button's scale.
    const float scale = std::max(0.05f, std::fabs(owner.transform().worldScale().x));
    const float width = frameWidth / scale;
    const float margin = frameMargin / scale;
    r.sizeDelta = {2.0f * margin, 2.0f * margin};
    const engine::Color c = frameColour;
    bar(*sc, f, "Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, width}, c);
    bar(*sc, f, "Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, width}, c);
    bar(*sc, f, "Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {width, 0.0f}, c);
    bar(*sc, f, "Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {width, 0.0f}, c);
    frame_ = &f;
    frameOwner_ = &owner;
  }
  engine::GameObject* f = frame_.alive();
  f->setActive(true);
  auto* taker = dynamic_cast<NavigationTaker*>(s);
  engine::Color c = taker && taker->takesKeys() ? takingColour : frameColour;
  // A slow pulse, in real time: the frame also shows under a frozen level.
  const double t = engine::Time::realTimeSinceStart();
  c.a = 0.75f + 0.25f * static_cast<float>(std::sin(t * 5.0));
  for (auto& child : f->children())
    if (auto* img = child->getComponent<engine::UiImage>()) img->color = c;
}

}  // namespace game
