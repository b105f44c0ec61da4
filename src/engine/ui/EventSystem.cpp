// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiPlacement.h"

namespace engine {
namespace {

template <class T>
T* as(Component* c) {
  // Passing null through lets the result of lock() be cast without a check at each call.
  return c ? detail::componentCast<T>(c) : nullptr;
}

PointerHandler* asHandler(Component* c) { return as<PointerHandler>(c); }

std::weak_ptr<Component> weakOf(Component* c) {
  if (!c) return {};
  // The event system holds its targets weakly, so being pressed, selected or hovered doesn't keep
  // a component alive.
  return c->gameObject().sharedComponent(c);
}

Component* lock(const std::weak_ptr<Component>& w) {
  auto p = w.lock();
  if (!p) return nullptr;
  // A destroyed object counts as gone even while something else still holds its component.
  if (p->gameObject().isDestroyed()) return nullptr;
  return p.get();
}

bool takesPointer(const GameObject& o) {
  for (auto& c : o.components()) {
    if (!c->enabled()) continue;
    // A graphic that receives pointers is enough, with no handler on the object: it can be the
    // hit, and findPointerHandler() then climbs to an ancestor that handles the event.
    if (auto* g = detail::componentCast<Graphic>(c.get()); g && g->receivesPointer) return true;
    if (detail::componentCast<PointerHandler>(c.get())) return true;
  }
  return false;
}

/// Depth-first in draw order; the last hit is the topmost.
void hitTest(GameObject& o, Vec2 p, std::optional<UiRect> clip, GameObject*& hit) {
  if (!o.activeSelf()) return;
  auto* rt = o.getComponent<UiPlacement>();
  if (rt) {
    UiRect r = rt->worldRect();
    // A miss here doesn't end the walk, since children may reach outside their parent. Only a
    // scroll list's clip limits them.
    bool inside = r.contains(p) && (!clip || clip->contains(p));
    if (inside && takesPointer(o)) hit = &o;
    if (auto* list = o.getComponent<ScrollList>(); list && list->enabled()) {
      list->layout();
      // The list itself was tested against the outer clip, and only its descendants are held to
      // its rectangle, so a row scrolled out of view can't be hit.
      clip = clip ? clip->intersect(r) : r;
    }
  }
  // Nothing here changes the tree (a scroll list only places its items).
  for (auto& child : o.children()) hitTest(*child, p, clip, hit);
}

/// Sum of the own Transform versions over a canvas's live tree; `changed` is set when a
/// rectangle there has fields it was not laid out with.
std::uint64_t treeMovement(const GameObject& o, bool& changed) {
  if (!o.activeSelf()) return 0;
  std::uint64_t sum = o.transform().localVersion();
  if (auto* rt = o.getComponent<UiPlacement>(); rt && rt->layoutChanged()) changed = true;
  for (auto& child : o.children()) sum += treeMovement(*child, changed);
  return sum;
}

struct CanvasOrder {
  Canvas* canvas;
  int group;  // 1: screen space (over the world), 0: world space
  int layer;
  int order;
};

}  // namespace

Component* findPointerHandler(GameObject* object, bool wantsDrag) {
  for (GameObject* o = object; o; o = o->parent()) {
    // Inactive objects and disabled components are passed over, and the search goes on upwards.
    if (!o->activeInHierarchy()) continue;
    for (auto& c : o->components()) {
      if (!c->enabled()) continue;
      auto* h = detail::componentCast<PointerHandler>(c.get());
      if (!h) continue;
      // With wantsDrag, handlers that don't take drags are skipped, so the press and the drag of
      // one pointer can go to different components on the way up.
      if (wantsDrag && !h->receivesDrag()) continue;
      return c.get();
    }
  }
  return nullptr;
}

void EventSystem::processFrame(Scene& scene) { scene.service<EventSystem>().process(); }

EventSystem& EventSystem::current() { return SceneManager::activeScene().service<EventSystem>(); }

std::uint64_t EventSystem::movementSignature(bool& fieldsChanged) const {
  CanvasList& found = scene_.service<CanvasList>();
  // The factor keeps swapped sizes apart: 800x600 gives 105400 and 600x800 gives 79400.
  std::uint64_t sum =
      static_cast<std::uint64_t>(Screen::width()) * 131 + static_cast<std::uint64_t>(Screen::height());
  bool world = false;
  fieldsChanged = false;
  for (Canvas* c : found.canvases()) {
    sum += treeMovement(c->gameObject(), fieldsChanged);
    if (c->renderMode == CanvasRenderMode::WorldSpace) {
      world = true;
      // The tree sum has only local versions, which don't show a move of an object above the
      // canvas, so the canvas's full version is added.
      sum += c->gameObject().transform().version();
    }
  }
  // A world-space canvas moves under a resting pointer when a camera moves or zooms.
  if (world)
    for (Camera* camera : found.cameras()) {
      sum += camera->transform().version();
      float size = camera->orthographicSize;
      std::uint32_t bits = 0;
      // The raw bits are used because a conversion to integer would miss a small zoom, such as
      // from 5.0 to 5.4.
      std::memcpy(&bits, &size, sizeof bits);
      sum += bits;
    }
  return sum;
}

GameObject* EventSystem::raycast(Vec2 screenPosition) const {
  UiPlacement::LayoutPass layoutPass;
  const auto& found = scene_.service<CanvasList>().canvases();
  std::vector<CanvasOrder> canvases;
  canvases.reserve(found.size());
  for (Canvas* c : found) {
    bool screen = c->renderMode == CanvasRenderMode::ScreenSpace;
    // Screen canvases all get layer 0, as sortingLayer applies to world-space ones only.
    canvases.push_back({c, screen ? 1 : 0, screen ? 0 : static_cast<int>(c->sortingLayer), c->sortingOrder});
  }
  // Topmost first: screen canvases over world ones, then by layer and order; equal ones
  // keep hierarchy order reversed (the later one is drawn over the earlier).
  std::stable_sort(canvases.begin(), canvases.end(), [](const CanvasOrder& a, const CanvasOrder& b) {
    // The sort runs from bottom to top, and the loop below reads it backwards to begin with the
    // topmost canvas.
    if (a.group != b.group) return a.group < b.group;
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order < b.order;
  });
  Camera* camera = nullptr;
  bool cameraLooked = false;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Vec2 p = screenPosition;
    if (it->group == 0) {
      if (!cameraLooked) {
        camera = Camera::main(&scene_);
        cameraLooked = true;
      }
      // Without a main camera the point has no place in the world, so world-space canvases can't
      // be hit.
      if (!camera) continue;
      p = camera->screenToWorldPoint(screenPosition);
    }
    GameObject* hit = nullptr;
    hitTest(it->canvas->gameObject(), p, std::nullopt, hit);
    // The first canvas with a hit ends the search, so a canvas underneath gets nothing there.
    if (hit) return hit;
  }
  return nullptr;
}

Selectable* EventSystem::selected() const { return as<Selectable>(lock(selected_)); }

void EventSystem::setSelected(Selectable* s) {
  Selectable* old = selected();
  if (old == s) return;
  // Stored before the callbacks run, so a handler that asks selected() already sees the new one.
  selected_ = weakOf(s);
  if (old) old->onDeselect();
  if (s) s->onSelect();
}

InputField* EventSystem::focusedField() const { return as<InputField>(lock(focused_)); }

void EventSystem::setFocusedField(InputField* field) {
  InputField* old = focusedField();
  if (old == field) return;
  // Replaced before the old field is deactivated, so that field is no longer the focused one while
  // it shuts down.
  focused_ = weakOf(field);
  if (old) old->deactivate();
}

void EventSystem::pointerDown(int pointerId, Vec2 position) {
  GameObject* hit = raycast(position);
  Component* target = findPointerHandler(hit, false);
  Component* dragTarget = findPointerHandler(hit, true);
  // Pressing anywhere else ends typing into a field.
  if (auto* field = focusedField(); field && field != target) field->deactivate();
  // Pressing something that isn't an interactable Selectable leaves the selection as it was.
  if (auto* sel = as<Selectable>(target); sel && sel->isInteractable()) setSelected(sel);
  Press press;
  press.pressTarget = weakOf(target);
  press.dragTarget = weakOf(dragTarget);
  press.pressPosition = press.lastPosition = position;
  // Recorded before onPointerDown runs, so the press is already known to whatever the handler sets
  // off. A second down with the same id replaces the first press.
  presses_[pointerId] = press;
  if (auto* h = asHandler(target)) h->onPointerDown({position, {}, pointerId, position});
}

void EventSystem::pointerMove(int pointerId, Vec2 position) {
  auto it = presses_.find(pointerId);
  if (it == presses_.end()) return;
  Press& press = it->second;
  Vec2 delta = position - press.lastPosition;
  press.lastPosition = position;
  Component* target = lock(press.pressTarget);
  Component* drag = lock(press.dragTarget);
  // The distance is taken from where the press began, not from the last move. With the default
  // threshold of 10, a move by (6, 8) is exactly 10 and still clicks; anything further cancels.
  // Coming back doesn't restore the click.
  if (drag && drag != target && Vec2::distance(position, press.pressPosition) > dragThreshold)
    press.clickCancelled = true;
  // Drags are sent from the first move on, whatever the threshold, which only decides about the
  // click.
  if (auto* h = asHandler(drag)) h->onDrag({position, delta, pointerId, press.pressPosition});
}

void EventSystem::pointerUp(int pointerId, Vec2 position) {
  auto it = presses_.find(pointerId);
  if (it == presses_.end()) return;
  Press press = it->second;
  // The press is copied and removed before any handler runs, so a handler may start a new press
  // with the same id.
  presses_.erase(it);
  PointerEvent e{position, position - press.lastPosition, pointerId, press.pressPosition};
  Component* target = lock(press.pressTarget);
  Component* drag = lock(press.dragTarget);
  if (auto* h = asHandler(target)) h->onPointerUp(e);
  // A separate drag target gets its up event too. It is locked again because the first handler may
  // have destroyed it.
  if (drag && drag != target)
    if (auto* h = asHandler(lock(press.dragTarget))) h->onPointerUp(e);
  target = lock(press.pressTarget);  // an up handler may have destroyed it
  if (!target || press.clickCancelled) return;
  // A click needs the pointer to come up over the object it went down on.
  GameObject* hit = raycast(position);
  // Handlers are compared, not the objects hit: going down on one child of a button and up on
  // another still clicks if both lead to that button.
  if (findPointerHandler(hit, false) == target)
    if (auto* h = asHandler(target)) h->onPointerClick(e);
}

void EventSystem::updateHover() {
  // What the mouse rests on can only change when something it depends on did.
  bool fieldsChanged = false;
  HoverKey key{Input::mousePosition(), GameObject::hierarchyRevision(), movementSignature(fieldsChanged)};
  // Rectangles awaiting layout make the key unique, so the search is repeated each frame until
  // they settle. The count starts at 1 and so differs from the 0 of a settled key.
  if (fieldsChanged) key.unsettled = ++unsettledCount_;
  if (hoverKnown_ && key == hoverKey_ && Input::pointerEvents().empty()) return;
  hoverKnown_ = true;
  hoverKey_ = key;
  GameObject* hit = raycast(key.mouse);
  // If the nearest handler isn't a Selectable, nothing is hovered, even with a Selectable further
  // up.
  auto* now = as<Selectable>(findPointerHandler(hit, false));
  auto* before = as<Selectable>(lock(hovered_));
  if (now == before) return;
  if (before) before->setHovered(false);
  if (now) now->setHovered(true);
  hovered_ = weakOf(now);
}

void EventSystem::navigate() {
  Selectable* sel = selected();
  if (!sel) return;
  if (auto* field = focusedField(); field && field == sel) return;  // keys are typing
  if (Input::getKeyDown(Key::Enter) || Input::getKeyDown(Key::KeypadEnter) ||
      Input::getButtonDown(PadButton::A)) {
    sel->onSubmit();
    // A submit uses up the frame's navigation, so the selection doesn't also move.
    return;
  }
  Vec2 dir{};
  // The checks don't exclude one another and the last match wins: Up and Right pressed in the same
  // frame move right, never diagonally.
  if (Input::getKeyDown(Key::Up) || Input::getKeyDown(Key::W) || Input::getButtonDown(PadButton::DpadUp))
    dir = {0, 1};
  if (Input::getKeyDown(Key::Down) || Input::getKeyDown(Key::S) || Input::getButtonDown(PadButton::DpadDown))
    dir = {0, -1};
  if (Input::getKeyDown(Key::Left) || Input::getKeyDown(Key::A) || Input::getButtonDown(PadButton::DpadLeft))
    dir = {-1, 0};
  if (Input::getKeyDown(Key::Right) || Input::getKeyDown(Key::D) ||
      Input::getButtonDown(PadButton::DpadRight))
    dir = {1, 0};
  if (dir == Vec2{}) return;
  // With no neighbour that way the selection stays where it is.
  if (auto* next = sel->findSelectable(dir)) setSelected(next);
}

void EventSystem::process() {
  auto events = Input::pointerEvents();  // a handler may inject more
  for (const auto& e : events) {
    switch (e.action) {
      case PointerAction::Down:
        pointerDown(e.pointerId, e.position);
        break;
      case PointerAction::Move:
        pointerMove(e.pointerId, e.position);
        break;
      case PointerAction::Up:
        pointerUp(e.pointerId, e.position);
        break;
    }
  }
  // Hover follows the pointer events so that it sees what their handlers changed. Navigation comes
  // last and starts from the selection they left.
  updateHover();
  if (navigationEnabled) navigate();
}

}  // namespace engine
