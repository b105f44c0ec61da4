// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Time.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, std::string path)
    : name_(std::move(name)), buildIndex_(buildIndex), path_(std::move(path)) {}

Scene::~Scene() {
  sequences_.clear();
  destroyEverything();
}

void Scene::destroyEverything() {
  tearingDown_ = true;
  // onDestroy may request more destruction or even create objects; repeat
  // until the scene is empty (bounded, so a component that keeps creating
  // objects in onDestroy cannot hang the unload).
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    for (auto& r : std::vector(roots_)) destroy(*r);
    runEndOfFrame();
  }
  roots_.clear();
}

void Scene::place(const std::shared_ptr<GameObject>& object, GameObject* parent) {
  // Rule: a new object's parent belongs to this scene; an object of another scene (or a
  // template) would leave the new one in two places at once. Released: it becomes a root.
  if (parent &&
      !ENGINE_ASSERT(parent->scene_ == this, "a new object's parent belongs to the scene creating it"))
    parent = nullptr;
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(object);
  } else {
    roots_.push_back(object);
  }
  // Rule: nothing new goes under an object being destroyed: it would live, and be updated,
  // for the rest of the frame inside a dying object. Released: it goes with its parent.
  if (parent &&
      !ENGINE_ASSERT(!parent->destroyRequested_, "a new object is not put under an object being destroyed"))
    object->forEachInHierarchy([](GameObject& o) { o.destroyRequested_ = true; });
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
  GameObject::noteHierarchyChange();
  auto o = std::make_shared<GameObject>(std::move(name));
  o->scene_ = this;
  place(o, parent);
  return *o;
}

GameObject& Scene::instantiate(const GameObject& original, GameObject* parent) {
  auto copy = original.cloneHierarchy();
  copy->setSceneRecursive(this);
  place(copy, parent);
  enterScene(*copy);
  return *copy;
}

GameObject& Scene::instantiate(const GameObject& original, Vec2 position, float rotation,
                               GameObject* parent) {
  auto copy = original.cloneHierarchy();
  copy->setSceneRecursive(this);
  place(copy, parent);
  copy->transform().setPosition(position);
  copy->transform().setRotation(rotation);
  enterScene(*copy);
  return *copy;
}

void Scene::enterScene(GameObject& object) {
  GameObject::noteHierarchyChange();
  if (!object.activeInHierarchy()) return;
  object.forEachInHierarchy([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : std::vector(o.components_)) {
      if (c->destroyed_ || c->awoken_) continue;
      c->awoken_ = true;
      c->awake();
    }
  });
  object.forEachInHierarchy([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : std::vector(o.components_)) {
      if (c->destroyed_ || !c->enabled_) continue;
      c->onEnable();
      queueStart(*c);
    }
  });
}

void Scene::queueStart(Component& c) {
  if (c.started_) return;
  if (auto p = c.owner_->sharedComponent(&c)) pendingStart_.push_back(p);
}

void Scene::queueRemoval(Component& c) {
  if (auto p = c.owner_->sharedComponent(&c)) pendingComponentRemoval_.push_back(p);
}

void Scene::destroy(GameObject& object, float delaySeconds) {
  // Rule: an object is destroyed by its own scene; templates belong to Resources and are
  // never destroyed. Released: nothing happens.
  if (!ENGINE_ASSERT(object.scene_ == this, "an object is destroyed by the scene it belongs to")) return;
  if (delaySeconds > 0.0f) {
    timedDestroy_.push_back({object.weak(), Time::time() + delaySeconds});
    return;
  }
  if (object.destroyRequested_) return;
  GameObject::noteHierarchyChange();
  object.forEachInHierarchy([](GameObject& o) { o.destroyRequested_ = true; });
  pendingDestroy_.push_back(object.weak());
}

void Scene::forEachObject(const std::function<void(GameObject&)>& visit) const {
  for (auto& r : std::vector(roots_)) r->forEachInHierarchy(visit);
}

// The look-ups go only through active objects: what lies below an inactive one is not
// active in the hierarchy either.
GameObject* Scene::find(std::string_view name) const {
  GameObject* found = nullptr;
  lookThrough(false, [&](GameObject& o) {
    if (o.name == name) found = &o;
    return found != nullptr;
  });
  return found;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  lookThrough(false, [&](GameObject& o) {
    if (o.tag == tag && !o.isDestroyed()) found = &o;
    return found != nullptr;
  });
  return found;
}

std::vector<GameObject*> Scene::findGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  lookThrough(false, [&](GameObject& o) {
    if (o.tag == tag && !o.isDestroyed()) out.push_back(&o);
    return false;
  });
  return out;
}

namespace {
// Every component of every active object whose destroy was not asked for, parents first,
// that overrides one of the walked hooks.
void collectWalk(GameObject& o, std::vector<Scene::WalkEntry>& out) {
  if (!o.activeSelf() || o.isDestroyed()) return;
  for (auto& c : o.components())
    if (c->framePhasesOnAttach() != 0) out.push_back({c.get(), c->framePhasesOnAttach()});
  for (auto& child : o.children()) collectWalk(*child, out);
}

void collectComponents(GameObject& o, std::vector<const Component*>& out) {
  for (auto& c : o.components()) out.push_back(c.get());
  for (auto& child : o.children()) collectComponents(*child, out);
}
}  // namespace

void Scene::runStarts() {
  // Starts can create objects whose starts run in the same pass.
  for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& w : batch) {
      auto c = w.lock();
      if (!c || c->started_ || c->destroyed_) continue;
      if (!c->isActiveAndEnabled()) continue;  // queued again when enabled
      c->started_ = true;
      c->start();
    }
  }
}

// The walks hold plain pointers, so a frame counts no references, and the list is built
// again only after objects or components came, went or were switched (the hierarchy
// revision) or something was freed: a level where nothing is made or destroyed walks the
// same list frame after frame. Objects and components are freed only at the end of the
// frame (destroy is deferred), after every walk. Should one be freed sooner all the same
// (its last owner let go of it mid-walk), the components still due are looked for again in
// the tree as it is now, so a freed one reads as missing; one made since at a freed one's
// address has not started and is passed over.
std::uint64_t Scene::freedSoFar() { return GameObject::freedCount() + Component::freedCount(); }

const std::vector<Scene::WalkEntry>& Scene::walkList(std::vector<WalkEntry>& nested) {
  const std::uint64_t revision = GameObject::hierarchyRevision();
  const std::uint64_t freed = freedSoFar();
  if (walking_) {  // a walk started from inside a walk keeps its own list
    for (auto& r : roots_) collectWalk(*r, nested);
    return nested;
  }
  if (walkListRevision_ != revision || walkListFreed_ != freed) {
    walkList_.clear();
    for (auto& r : roots_) collectWalk(*r, walkList_);
    walkListRevision_ = revision;
    walkListFreed_ = freed;
  }
  return walkList_;
}

template <class F>
void Scene::forEachLiveComponent(unsigned phase, F&& f) {
  std::vector<WalkEntry> nested;
  std::vector<WalkEntry> rest;  // what is still due after something was freed mid-walk
  const std::vector<WalkEntry>* entries = &walkList(nested);
  struct Walking {
    bool& flag;
    bool was;
    explicit Walking(bool& w) : flag(w), was(w) { flag = true; }
    ~Walking() { flag = was; }
  } walking(walking_);
  // Every listed component's object is active in the hierarchy and not destroyed now;
  // while the hierarchy revision stays, none has been deactivated, destroyed, disabled or
  // moved under an inactive parent.
  const std::uint64_t revision = GameObject::hierarchyRevision();
  std::uint64_t freed = freedSoFar();
  for (std::size_t k = 0; k < entries->size(); ++k) {
    if (freedSoFar() != freed) {
      freed = freedSoFar();
      std::vector<const Component*> now;
      for (auto& r : roots_) collectComponents(*r, now);
      std::sort(now.begin(), now.end());
      std::vector<WalkEntry> kept;
      for (std::size_t i = k; i < entries->size(); ++i)
        if (std::binary_search(now.begin(), now.end(), (*entries)[i].component))
          kept.push_back((*entries)[i]);
      rest = std::move(kept);
      entries = &rest;
      k = 0;
      if (entries->empty()) break;
    }
    const WalkEntry& e = (*entries)[k];
    if (!(e.phases & phase)) continue;
    Component& c = *e.component;
    if (!c.hasStarted()) continue;
    if (GameObject::hierarchyRevision() != revision) {
      // An object whose destroy is pending takes no further part in the game.
      const GameObject& o = c.gameObject();
      if (o.isDestroyed() || !c.isActiveAndEnabled()) continue;
    } else if (!c.enabled_ || c.destroyed_) {
      continue;
    }
    f(c);
  }
}

void Scene::runFixedUpdate() {
  runStarts();
  forEachLiveComponent(kFixedUpdatePhase, [](Component& c) { c.fixedUpdate(); });
}

void Scene::runServices(float dt) {
  for (auto* s : std::vector(serviceOrder_)) s->fixedStep(dt);
}

void Scene::runUpdate() {
  runStarts();
  forEachLiveComponent(kUpdatePhase, [](Component& c) { c.update(); });
}

void Scene::runSequences() { sequences_.tick(); }

void Scene::runLateUpdate() {
  forEachLiveComponent(kLateUpdatePhase, [](Component& c) { c.lateUpdate(); });
}

void Scene::broadcastFocus(bool focused) {
  forEachLiveComponent(kFocusPhase, [&](Component& c) { c.onApplicationFocus(focused); });
}

void Scene::removeObject(GameObject& object) {
  GameObject::noteHierarchyChange();
  // Children go first so a parent's onDestroy still sees a consistent object.
  for (auto& child : std::vector(object.children_)) removeObject(*child);
  bool wasActive = object.activeInHierarchy();
  for (auto& c : std::vector(object.components_)) {
    if (c->awoken_) {
      if (wasActive && c->enabled_ && !c->destroyed_) c->onDisable();
      c->destroyed_ = true;
      sequences_.stopAll(c.get());
      c->onDestroy();
    }
    c->destroyed_ = true;
  }
  for (auto* s : serviceOrder_) s->objectRemoved(object);
}

void Scene::runEndOfFrame() {
  const double now = Time::time();
  for (auto it = timedDestroy_.begin(); it != timedDestroy_.end();) {
    if (tearingDown_ || now + 1e-6 >= it->at) {
      if (auto o = it->object.lock()) destroy(*o);
      it = timedDestroy_.erase(it);
    } else {
      ++it;
    }
  }
  for (int guard = 0; guard < 64 && (!pendingDestroy_.empty() || !pendingComponentRemoval_.empty());
       ++guard) {
    auto comps = std::move(pendingComponentRemoval_);
    pendingComponentRemoval_.clear();
    for (auto& w : comps) {
      auto c = w.lock();
      if (!c) continue;
      GameObject* owner = c->owner_;
      if (c->awoken_) {
        if (owner->activeInHierarchy() && c->enabled_) c->onDisable();
        sequences_.stopAll(c.get());
        c->onDestroy();
      }
      std::erase_if(owner->components_, [&](auto& p) { return p == c; });
      GameObject::noteHierarchyChange();
    }
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& w : batch) {
      auto o = w.lock();
      if (!o) continue;
      removeObject(*o);
      if (o->parent_) {
        auto& sib = o->parent_->children_;
        std::erase_if(sib, [&](auto& c) { return c == o; });
        o->parent_ = nullptr;
      } else {
        std::erase_if(roots_, [&](auto& c) { return c == o; });
      }
      o->setSceneRecursive(nullptr);
    }
  }
  for (auto* s : std::vector(serviceOrder_)) s->endOfFrame();
}

void Scene::adoptRoot(std::shared_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

std::shared_ptr<GameObject> Scene::releaseRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
  if (it == roots_.end()) return nullptr;
  auto p = *it;
  roots_.erase(it);
  return p;
}

}  // namespace engine
