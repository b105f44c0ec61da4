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
void collectActive(GameObject& o, std::vector<GameObject*>& out) {
  if (!o.activeSelf()) return;
  out.push_back(&o);
  for (auto& c : o.children()) collectActive(*c, out);
}

// Keeps of objects[from..] those still active in the tree and made no later than `made`.
// Addresses are only compared until an object is known to be there.
void keepStillThere(const std::vector<std::shared_ptr<GameObject>>& roots, std::vector<GameObject*>& objects,
                    std::size_t from, std::uint64_t made) {
  std::vector<GameObject*> now;
  for (auto& r : roots) collectActive(*r, now);
  std::sort(now.begin(), now.end());
  auto gone = [&](GameObject* o) {
    return !std::binary_search(now.begin(), now.end(), o) || o->serial() > made;
  };
  objects.erase(std::remove_if(objects.begin() + static_cast<std::ptrdiff_t>(from), objects.end(), gone),
                objects.end());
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

// The walk holds plain pointers, so a frame counts no references: objects are freed only
// at the end of the frame (destroy is deferred), after every walk. Should one be freed
// sooner all the same (its last owner let go of it mid-walk), the objects still due are
// looked for again in the tree as it is now: a freed one reads as missing, and an object
// made meanwhile at a freed one's address is told apart by its serial number.
template <class F>
void Scene::forEachLiveComponent(F&& f) {
  std::vector<GameObject*> nested;  // a walk started from inside a walk keeps its own list
  std::vector<GameObject*>& objects = walking_ ? nested : walkList_;
  struct Walking {
    bool& flag;
    bool was;
    explicit Walking(bool& w) : flag(w), was(w) { flag = true; }
    ~Walking() { flag = was; }
  } walking(walking_);
  objects.clear();
  for (auto& r : roots_) collectActive(*r, objects);
  // Every object listed is active in the hierarchy now; while the hierarchy revision stays,
  // none has been deactivated or moved under an inactive parent.
  const std::uint64_t revision = GameObject::hierarchyRevision();
  std::uint64_t freed = GameObject::freedCount();
  const std::uint64_t made = GameObject::madeCount();
  for (std::size_t k = 0; k < objects.size(); ++k) {
    if (GameObject::freedCount() != freed) {
      freed = GameObject::freedCount();
      keepStillThere(roots_, objects, k, made);
      if (k == objects.size()) break;
    }
    GameObject& o = *objects[k];
    // An object whose destroy is pending takes no further part in the game.
    if (o.isDestroyed() || (GameObject::hierarchyRevision() != revision && !o.activeInHierarchy())) continue;
    // Components added meanwhile wait for the next phase. A live object loses none before
    // the end of the frame, so the first `count` stay where they are (the list may grow
    // and move, hence the fresh look-up each time; the bound guards an object that left
    // the scene meanwhile, whose removals are immediate).
    const auto& components = o.components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
      Component& c = *components[i];
      if (!c.hasStarted() || !c.enabled_ || c.destroyed_) continue;
      if (GameObject::hierarchyRevision() != revision && !c.isActiveAndEnabled()) continue;
      f(c);
    }
  }
}

void Scene::runFixedUpdate() {
  runStarts();
  forEachLiveComponent([](Component& c) { c.fixedUpdate(); });
}

void Scene::runServices(float dt) {
  for (auto* s : std::vector(serviceOrder_)) s->fixedStep(dt);
}

void Scene::runUpdate() {
  runStarts();
  forEachLiveComponent([](Component& c) { c.update(); });
}

void Scene::runSequences() { sequences_.tick(); }

void Scene::runLateUpdate() {
  forEachLiveComponent([](Component& c) { c.lateUpdate(); });
}

void Scene::broadcastFocus(bool focused) {
  forEachLiveComponent([&](Component& c) { c.onApplicationFocus(focused); });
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
