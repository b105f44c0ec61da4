// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Scene.h"

namespace engine {

namespace {
// Implements the object tree and the life cycle of its components. Parents own children through
// shared pointers, while parent_ and scene_ are plain back pointers that setParent and
// setSceneRecursive keep in step. setActive and setParent note the effective active state before
// their change and pass it to notifyActiveChanged, which runs the hooks only if that state
// flipped. The two counters are process-wide and relaxed: they tell that something changed and
// order no other memory.
std::atomic<std::uint64_t> gHierarchyRevision{0};
std::atomic<std::uint64_t> gObjectsFreed{0};
}  // namespace

std::uint64_t GameObject::hierarchyRevision() { return gHierarchyRevision.load(std::memory_order_relaxed); }
void GameObject::noteHierarchyChange() { gHierarchyRevision.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t GameObject::freedCount() { return gObjectsFreed.load(std::memory_order_relaxed); }

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(this) {}
GameObject::~GameObject() { gObjectsFreed.fetch_add(1, std::memory_order_relaxed); }

// One inactive ancestor is enough to make the object inactive, whatever its own flag says.
bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::setActive(bool value) {
  if (active_ == value) return;
  noteHierarchyChange();
  bool was = activeInHierarchy();
  active_ = value;
  notifyActiveChanged(was);
}

void GameObject::notifyActiveChanged(bool wasActive) {
  bool now = activeInHierarchy();
  // Without a scene no hooks run, so templates stay dormant. Toggling a child under an inactive
  // parent also ends here: the state was false and still is.
  if (!scene_ || now == wasActive) return;
  if (now) {
    // Entering the live part of the scene: first activation wakes components.
    forEachInHierarchy([&](GameObject& o) {
      if (!o.activeInHierarchy()) return;
      // Walks a copy because a hook may add components, which would invalidate iterators into
      // components_; the copied pointers also keep each component alive during its calls.
      for (auto& c : std::vector(o.components_)) {
        if (c->destroyed_) continue;
        if (!c->awoken_) {
          c->awoken_ = true;
          c->awake();
        }
        // Read after awake(), so a component that disables itself there gets no onEnable.
        if (c->enabled_) {
          c->onEnable();
          if (!c->started_) scene_->queueStart(*c);
        }
      }
    });
  } else {
    forEachInHierarchy([&](GameObject& o) {
      // Children that were already inactive on their own got their disable call then.
      for (const GameObject* p = &o; p && p != this; p = p->parent_)
        if (!p->active_) return;
      // Only a component that has been awoken and is enabled gets onDisable.
      for (auto& c : std::vector(o.components_))
        if (!c->destroyed_ && c->enabled_ && c->awoken_) c->onDisable();
    });
  }
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
  if (newParent == parent_ || newParent == this) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  noteHierarchyChange();
  // The world pose and active state depend on the parent chain, so they are read before parent_
  // changes.
  Vec2 world = transform_.position();
  float worldRot = transform_.rotation();
  bool wasActive = activeInHierarchy();
  std::shared_ptr<GameObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    if (it != siblings.end()) {
      // Takes a share of ownership before the erase; the parent's pointer may be the last one, and
      // erasing it would then free this object in mid-call.
      self = *it;
      siblings.erase(it);
    }
  } else if (scene_) {
    self = scene_->releaseRoot(this);
  }
  // Reached by an object that neither a parent nor a scene gave up; it must already be owned by a
  // shared_ptr.
  if (!self) self = shared_from_this();
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(self);
    if (newParent->scene_ != scene_) setSceneRecursive(newParent->scene_);
  } else if (scene_) {
    scene_->adoptRoot(self);
  }
  if (keepWorldPosition) {
    // Restores position and rotation only; the local scale is left alone, so a scaled parent can
    // still change the apparent size.
    transform_.setPosition(world);
    transform_.setRotation(worldRot);
  } else {
    transform_.changed();
  }
  notifyActiveChanged(wasActive);
}

GameObject* GameObject::findChild(std::string_view childName) const {
  for (auto& c : children_)
    if (c->name == childName) return c.get();
  return nullptr;
}

// Each pass consumes one segment: "Panel/Label" finds Panel, then Label below it. A missing
// segment makes cur null and ends the loop. An empty path never leaves this object and so gives
// nullptr.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* cur = this;
  while (cur && !path.empty()) {
    auto slash = path.find('/');
    auto part = path.substr(0, slash);
    cur = cur->findChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

// A match deep below an earlier child wins over a later direct child.
GameObject* GameObject::findDescendant(std::string_view childName) const {
  for (auto& c : children_) {
    if (c->name == childName) return c.get();
    if (auto* d = c->findDescendant(childName)) return d;
  }
  return nullptr;
}

// Hands out the owning pointer itself, so a weak reference made from it expires together with the
// component.
std::shared_ptr<Component> GameObject::sharedComponent(const Component* c) const {
  for (auto& p : components_)
    if (p.get() == c) return p;
  return nullptr;
}

void GameObject::attach(std::shared_ptr<Component> c) {
  noteHierarchyChange();
  c->owner_ = this;
  // addComponent has already set the number; otherwise it is looked up from the runtime type,
  // which typeid reads through the reference.
  if (c->typeSlot_ < 0) {
    const Component& attached = *c;
    c->typeSlot_ = detail::componentTypeSlot(typeid(attached));
  }
  c->phases_ = c->framePhases();
  // Stored before awake() so that the hook can already find its own component through the object.
  components_.push_back(c);
  if (scene_ && activeInHierarchy()) {
    c->awoken_ = true;
    c->awake();
    // awake() may have disabled or removed the component, in which case it is neither enabled nor
    // queued for start.
    if (c->enabled_ && !c->destroyed_) {
      c->onEnable();
      scene_->queueStart(*c);
    }
  }
}

void GameObject::removeComponent(Component& c) {
  if (c.destroyed_) return;
  noteHierarchyChange();
  // Lookups skip the component from here on. In a scene its storage waits for the queued removal;
  // without one it is erased at once, and the caller's reference may dangle on return.
  c.destroyed_ = true;
  if (scene_) {
    scene_->queueRemoval(c);
  } else {
    std::erase_if(components_, [&](auto& p) { return p.get() == &c; });
  }
}

std::shared_ptr<GameObject> GameObject::cloneHierarchy() const {
  auto copy = std::make_shared<GameObject>(name);
  copy->tag = tag;
  copy->layer = layer;
  copy->active_ = active_;
  copy->transform_.localPosition_ = transform_.localPosition_;
  copy->transform_.localRotation_ = transform_.localRotation_;
  copy->transform_.localScale_ = transform_.localScale_;
  for (auto& c : components_) {
    if (c->destroyed_) continue;
    std::shared_ptr<Component> cc = c->clone();
    cc->owner_ = copy.get();
    // A clone is normally of the original's type; a class that inherits its clone() from
    // a base makes a base object, which must not keep the original's number.
    const Component& made = *cc;
    const Component& original = *c;
    // One type_info address means one type. Differing addresses only cost a lookup, which returns
    // the same number if the type is the same after all.
    cc->typeSlot_ =
        &typeid(made) == &typeid(original) ? c->typeSlot_ : detail::componentTypeSlot(typeid(made));
    cc->phases_ = cc->framePhases();
    // The copy has its own life ahead, so it must not inherit that the original has already been
    // awoken or started.
    cc->awoken_ = cc->started_ = cc->destroyed_ = false;
    copy->components_.push_back(std::move(cc));
  }
  for (auto& child : children_) {
    auto cc = child->cloneHierarchy();
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

void GameObject::forEachInHierarchy(const std::function<void(GameObject&)>& visit) {
  visit(*this);
  // The child list is copied after the visit to this object: children added by that visit are
  // walked, ones added to this list later are not.
  for (auto& c : std::vector(children_)) c->forEachInHierarchy(visit);
}

void GameObject::setSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->setSceneRecursive(s);
}

}  // namespace engine
